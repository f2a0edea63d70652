# The update notice's tests as the AAX build meets the user: built for Windows, downloading
# through Windows' own HTTP stack, keeping the record in the Windows application-data folder and
# opening the notice through Windows windowing, under Wine. They start the same HTTPS server on
# 127.0.0.1 as the native tests (a Linux program that Wine runs for them), and its certificate
# authority is trusted in a Wine prefix of their own, nowhere else.
include("${PROJECT_SOURCE_DIR}/tests/update/UpdateNoticeCode.cmake")
velmora_update_notice_test_code(velmora_update_notice_code)

find_program(VELMORA_TEST_PYTHON NAMES python3 HINTS /usr/bin REQUIRED)
find_program(VELMORA_TEST_OPENSSL NAMES openssl REQUIRED)

set(_tests "${PROJECT_SOURCE_DIR}/tests/update")
add_executable(velmora_update_tests
    "${_tests}/UpdateTestSupport.cpp"
    "${_tests}/UpdateTestSupportWindows.cpp"
    "${_tests}/UntrustedXmlTest.cpp"
    "${_tests}/UpdateSplasherTest.cpp"
    "${_tests}/UpdateNoticeTest.cpp")
target_include_directories(velmora_update_tests PRIVATE $<TARGET_PROPERTY:velmora_update_notice_code,INCLUDE_DIRECTORIES>)
target_compile_definitions(velmora_update_tests PRIVATE $<TARGET_PROPERTY:velmora_update_notice_code,COMPILE_DEFINITIONS>)
target_compile_options(velmora_update_tests PRIVATE -Wno-dangling-pointer)
target_compile_definitions(velmora_update_tests PRIVATE
    VELMORA_TEST_PYTHON="${VELMORA_TEST_PYTHON}"
    VELMORA_TEST_SERVER_SCRIPT="${_tests}/https_test_server.py"
    VELMORA_TEST_SCREENSHOT_DIR="Z:${CMAKE_BINARY_DIR}/screenshots")
target_link_libraries(velmora_update_tests PRIVATE velmora_update_notice_code gtest gtest_main crypt32)

add_test(NAME windows.unit.velmora_update_tests
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run-update-tests.sh" "${CMAKE_BINARY_DIR}/wine-update"
                 $<TARGET_FILE:velmora_update_tests>)
set_tests_properties(windows.unit.velmora_update_tests PROPERTIES RUN_SERIAL TRUE TIMEOUT 900 LABELS "wine;unit;update")
