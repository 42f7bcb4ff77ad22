find_package(GTest REQUIRED)
include(GoogleTest)

set(ORVO_TEST_HOME "${CMAKE_BINARY_DIR}/test-home")
file(MAKE_DIRECTORY "${ORVO_TEST_HOME}" "${ORVO_TEST_HOME}/tmp" "${ORVO_TEST_HOME}/runtime")

# Every test runs with its home, data folders and temporary folder inside the build tree and
# with SDL's dummy video driver, so no test touches the real home or opens a window.
set(ORVO_TEST_ENVIRONMENT
    "HOME=${ORVO_TEST_HOME}"
    "XDG_DATA_HOME=${ORVO_TEST_HOME}/share"
    "XDG_CONFIG_HOME=${ORVO_TEST_HOME}/config"
    "XDG_DOCUMENTS_DIR=${ORVO_TEST_HOME}/Documents"
    "XDG_RUNTIME_DIR=${ORVO_TEST_HOME}/runtime"
    "TMPDIR=${ORVO_TEST_HOME}/tmp"
    "SDL_VIDEODRIVER=dummy"
    "SDL_AUDIODRIVER=dummy"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# orvo_add_test(NAME SOURCES a.cpp b.cpp LIBS Orvo ...)
# One GoogleTest executable per test folder; its tests are listed one by one in ctest.
function(orvo_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
    # Test programs stay beside their sources' build folder, apart from the real programs in bin/.
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    # The environment reaches each test through `env` in front of the program: gtest_discover_tests
    # loses all but the first entry of a list-valued ENVIRONMENT property.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "/usr/bin/env;${ORVO_TEST_ENVIRONMENT}")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 300)
endfunction()
