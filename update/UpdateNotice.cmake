# The update notice. Only the AAX build carries it; the tests build it natively.
include("${CMAKE_CURRENT_LIST_DIR}/UpdateServerAddress.cmake")

set(VELMORA_UPDATE_SERVER "https://updates.velmora.invalid" CACHE STRING
    "HTTPS address (https://host[:port]) of the server that serves /PluginVersions.txt")

velmora_check_update_server("${VELMORA_UPDATE_SERVER}" _velmora_update_server_error)
if(_velmora_update_server_error)
    message(FATAL_ERROR "VELMORA_UPDATE_SERVER: ${_velmora_update_server_error}")
endif()

configure_file("${CMAKE_CURRENT_LIST_DIR}/UpdateServer.cpp.in"
               "${CMAKE_BINARY_DIR}/update/UpdateServer.cpp" @ONLY)

# Adds the notice to a target that compiles the JUCE modules (a plug-in's shared code) and sets
# VELMORA_UPDATE_NOTICE=1 for it, which tells the editor to create the notice. On Linux JUCE
# downloads through curl, so the target's JUCE is built with curl and linked with it.
# WITHOUT_SERVER_ADDRESS: the target defines getUpdateServerAddress() itself (tests).
function(velmora_add_update_notice target)
    cmake_parse_arguments(arg "WITHOUT_SERVER_ADDRESS" "" "" ${ARGN})

    target_sources(${target} PRIVATE
        ${PROJECT_SOURCE_DIR}/update/BoundedDownload.cpp
        ${PROJECT_SOURCE_DIR}/update/HttpsRequest.cpp
        ${PROJECT_SOURCE_DIR}/update/UntrustedXml.cpp
        ${PROJECT_SOURCE_DIR}/update/UpdateCheck.cpp
        ${PROJECT_SOURCE_DIR}/update/UpdateNotice.cpp
        ${PROJECT_SOURCE_DIR}/update/UpdateSplasher.cpp)
    if(NOT arg_WITHOUT_SERVER_ADDRESS)
        target_sources(${target} PRIVATE "${PROJECT_BINARY_DIR}/update/UpdateServer.cpp")
    endif()

    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/update)
    target_compile_definitions(${target} PUBLIC VELMORA_UPDATE_NOTICE=1)

    # Read by velmora_juce_settings to turn JUCE_USE_CURL on for this target only.
    set_target_properties(${target} PROPERTIES VELMORA_UPDATE_NOTICE ON)
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        find_package(CURL REQUIRED)
        target_link_libraries(${target} PRIVATE CURL::libcurl)
    endif()
endfunction()
