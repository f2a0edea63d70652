# JUCE and FST come from Debian (juce-modules-source, fst-dev); gtest from libgtest-dev.
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsCrossBuild.cmake)
else()
    find_package(JUCE 7.0.5 CONFIG REQUIRED)
endif()

if(VELMORA_BUILD_TESTS AND NOT WIN32)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()

# Settings every JUCE target of the project shares. Curl (JUCE's HTTPS on Linux) only for a
# target that carries the update notice (update/UpdateNotice.cmake).
add_library(velmora_juce_settings INTERFACE)
target_compile_definitions(velmora_juce_settings INTERFACE
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=$<BOOL:$<TARGET_PROPERTY:VELMORA_UPDATE_NOTICE>>
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0)
target_compile_options(velmora_juce_settings INTERFACE
    $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-pointer>)
