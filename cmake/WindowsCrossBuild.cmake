# Windows builds, cross-compiled with mingw-w64 (cmake/toolchains/). Debian's JUCE CMake package
# refuses 32-bit consumers and is not found when cross-compiling, so its helper scripts are used
# directly, with the host's juceaide and a copy of the module sources that builds on mingw-w64.
#
# The cross builds need these static libraries for the target, which scripts/test-windows.sh
# cross-builds from Debian's source packages: libpng and libjpeg under VELMORA_WINDOWS_DEPS
# (include/ and lib/). zlib comes from libz-mingw-w64-dev.

set(VELMORA_JUCE_VERSION 7.0.5)
set(_host_multiarch "${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu")

find_path(VELMORA_JUCE_CMAKE_DIR JUCEUtils.cmake
    PATHS "/usr/lib/${_host_multiarch}/cmake/JUCE-${VELMORA_JUCE_VERSION}"
          "/usr/lib/cmake/JUCE-${VELMORA_JUCE_VERSION}"
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(VELMORA_JUCEAIDE juceaide
    PATHS "/usr/lib/${_host_multiarch}/juce" "/usr/lib/juce"
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(VELMORA_JUCE_MODULES_SOURCE /usr/share/juce/modules)

# FST is headers only and lives outside the mingw root.
find_path(VELMORA_FST_INCLUDE_DIR pluginterfaces/fst/fst.h
    PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

add_executable(juce::juceaide IMPORTED)
set_target_properties(juce::juceaide PROPERTIES IMPORTED_LOCATION "${VELMORA_JUCEAIDE}")

# Replaces one exact piece of text in a file, and stops the configure when it is not there (a new
# JUCE release must be looked at, not patched blindly).
function(velmora_replace_in_file file old new)
    file(READ "${file}" text)
    string(FIND "${text}" "${old}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "Expected text not found in ${file}:\n${old}")
    endif()
    string(REPLACE "${old}" "${new}" text "${text}")
    file(WRITE "${file}" "${text}")
endfunction()

# The copy is made once per build tree and kept; it is made again when Debian's JUCE changes.
set(VELMORA_JUCE_MODULES_DIR "${CMAKE_BINARY_DIR}/juce-modules")
file(MD5 "${VELMORA_JUCE_MODULES_SOURCE}/juce_core/juce_core.h" _juce_core_md5)
set(_stamp "${VELMORA_JUCE_MODULES_DIR}/.velmora-copy")
set(_stamp_text "${_juce_core_md5} mingw edits 1")
if(EXISTS "${_stamp}")
    file(READ "${_stamp}" _old_stamp_text)
endif()
if(NOT "${_old_stamp_text}" STREQUAL "${_stamp_text}")
    message(STATUS "Copying JUCE's modules to ${VELMORA_JUCE_MODULES_DIR}")
    file(REMOVE_RECURSE "${VELMORA_JUCE_MODULES_DIR}")
    file(COPY "${VELMORA_JUCE_MODULES_SOURCE}/" DESTINATION "${VELMORA_JUCE_MODULES_DIR}")

    # GCC rejects JUCE's own __uuidof for 32-bit mingw; mingw's __mingw_uuidof serves both sizes.
    velmora_replace_in_file("${VELMORA_JUCE_MODULES_DIR}/juce_core/native/juce_win32_ComSmartPtr.h"
        "#if (JUCE_MINGW && JUCE_32BIT) || (! defined (_MSC_VER) && ! defined (__uuidof))"
        "#if ! defined (_MSC_VER) && ! defined (__uuidof)")

    # Debian switches the AAX wrapper off; the 32-bit Windows build is where it belongs.
    velmora_replace_in_file("${VELMORA_JUCE_MODULES_DIR}/juce_audio_plugin_client/utility/juce_CheckSettingMacros.h"
        "#if JucePlugin_Build_AAX\n# warning JUCE/Debian disabled AAX support\n# undef JucePlugin_Build_AAX\n# define JucePlugin_Build_AAX 0\n#endif\n"
        "")

    file(WRITE "${_stamp}" "${_stamp_text}")
endif()

include("${VELMORA_JUCE_CMAKE_DIR}/JUCEModuleSupport.cmake")
include("${VELMORA_JUCE_CMAKE_DIR}/JUCEUtils.cmake")

foreach(_module IN ITEMS
        juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra
        juce_audio_basics juce_audio_devices juce_audio_formats juce_audio_processors
        juce_audio_utils juce_audio_plugin_client)
    juce_add_module("${VELMORA_JUCE_MODULES_DIR}/${_module}" ALIAS_NAMESPACE juce)
endforeach()

# Image and compression libraries for JUCE's graphics and core modules, linked statically by full
# path so that no DLL of theirs is needed.
set(VELMORA_WINDOWS_DEPS "" CACHE PATH "Prefix holding the target's static libpng and libjpeg")
if(NOT EXISTS "${VELMORA_WINDOWS_DEPS}/lib/libpng16.a" OR NOT EXISTS "${VELMORA_WINDOWS_DEPS}/lib/libjpeg.a")
    message(FATAL_ERROR "VELMORA_WINDOWS_DEPS must name the prefix with the target's static libpng16.a "
                        "and libjpeg.a (scripts/test-windows.sh builds them)")
endif()
find_library(VELMORA_WINDOWS_ZLIB NAMES libz.a REQUIRED)
target_include_directories(juce_graphics INTERFACE "${VELMORA_WINDOWS_DEPS}/include")
target_link_libraries(juce_graphics INTERFACE
    "${VELMORA_WINDOWS_DEPS}/lib/libpng16.a"
    "${VELMORA_WINDOWS_DEPS}/lib/libjpeg.a")
target_link_libraries(juce_core INTERFACE "${VELMORA_WINDOWS_ZLIB}")

# The AAX plug-in is a 32-bit Windows deliverable only.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(VELMORA_WINDOWS_AAX ON)
else()
    set(VELMORA_WINDOWS_AAX OFF)
endif()

# JUCE's AAX wrapper compiled against the project's own AAX library (aax/). JUCE asks for a target
# of this name; its juce_set_aax_sdk_path expects another library's layout and adds an icon step
# that runs a Windows command, so the target is made here. The library path is only checked for
# being defined: the library is linked as a target.
add_library(juce_aax_sdk INTERFACE)
target_link_libraries(juce_aax_sdk INTERFACE velmora_aax)
target_include_directories(juce_aax_sdk INTERFACE "${PROJECT_SOURCE_DIR}/aax/src")
target_compile_definitions(juce_aax_sdk INTERFACE JucePlugin_AAXLibs_path="")
# The wrapper's four-character ids and its MSVC-only library pragma.
target_compile_options(juce_aax_sdk INTERFACE -Wno-multichar -Wno-unknown-pragmas)

# What each Windows build delivers: the 64-bit build the VST2 plug-in, the 32-bit build the VST3
# plug-in.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(VELMORA_WINDOWS_FORMATS VST)
    set(VELMORA_WINDOWS_DELIVERS VST)
else()
    set(VELMORA_WINDOWS_FORMATS VST3)
    set(VELMORA_WINDOWS_DELIVERS VST3)
endif()

# The plug-in folder as a user installs it: dist/windows/ unless the configure names another.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(CMAKE_INSTALL_PREFIX "${PROJECT_SOURCE_DIR}/dist/windows" CACHE PATH "Install prefix" FORCE)
endif()

# Windows specifics of the plug-in targets: plain file names, exact export names, and the
# installed layout.
function(velmora_windows_plugin_targets shared_code_target)
    get_target_property(_product ${shared_code_target} JUCE_PRODUCT_NAME)
    foreach(_format IN LISTS VELMORA_WINDOWS_FORMATS)
        set(_target ${shared_code_target}_${_format})
        set_target_properties(${_target} PROPERTIES PREFIX "")
        target_link_options(${_target} PRIVATE $<$<CONFIG:Release>:-s>)
        list(FIND VELMORA_WINDOWS_DELIVERS ${_format} _delivered)
        if(_format STREQUAL "VST")
            if(NOT _delivered EQUAL -1)
                install(TARGETS ${_target} LIBRARY DESTINATION VST2 RUNTIME DESTINATION VST2)
            endif()
        elseif(_format STREQUAL "VST3")
            if(CMAKE_SIZEOF_VOID_P EQUAL 4)
                # GetPluginFactory is stdcall: the .def file names its exports.
                target_link_options(${_target} PRIVATE
                    "${PROJECT_SOURCE_DIR}/plugin/windows/VelmoraVST3-x86.def")
            endif()
            if(NOT _delivered EQUAL -1)
                install(DIRECTORY "$<TARGET_FILE_DIR:${_target}>/../../"
                        DESTINATION "VST3/${_product}.vst3")
            endif()
        endif()
    endforeach()
endfunction()

# The AAX plug-in: the DLL inside the bundle folder a 32-bit Windows host scans. Hosts look its
# entry points up by name; the .def file gives them the decorated names such a host asks for.
function(velmora_windows_aax_target shared_code_target)
    set(_target ${shared_code_target}_AAX)
    target_link_options(${_target} PRIVATE $<$<CONFIG:Release>:-s>
                        "${PROJECT_SOURCE_DIR}/plugin/windows/VelmoraAAX-x86.def")
    install(DIRECTORY "$<TARGET_FILE_DIR:${_target}>/../../" DESTINATION "AAX/Velmora.aaxplugin")
endfunction()
