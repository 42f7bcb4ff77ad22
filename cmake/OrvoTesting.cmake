find_package(GTest REQUIRED)
include(GoogleTest)

set(ORVO_TEST_HOME "${CMAKE_BINARY_DIR}/test-home")
file(MAKE_DIRECTORY "${ORVO_TEST_HOME}" "${ORVO_TEST_HOME}/tmp" "${ORVO_TEST_HOME}/runtime")

# Every test runs with its home and data folders inside the build tree and with SDL's dummy video driver, so no
# test touches the real home or opens a window. Its temporary and runtime folders are in the build tree too, except
# for the test programs: they run through ORVO_TEST_SHORT_FOLDERS, which gives each run its own folders in /tmp, as
# the sockets the programs make there must fit a socket address however deep the checkout is.
# The address sanitizer's runtime (that of clang 16 and g++ 12 alike) takes a thread-local block that a loaded
# module's thread allocated at 16 bytes into a page for one with a header of an old C library, and records a
# range read from the allocator's own bytes before it. The leak check at exit then scans that range and
# crashes ("LeakSanitizer has encountered a fatal error") in any program whose threads (the graphics driver's)
# still run: so the runtime is told not to follow those blocks (intercept_tls_get_addr=0). The leak check still
# finds them through the threads' own tables (tests/support/sanitizers shows both).
set(ORVO_TEST_SHORT_FOLDERS bash "${CMAKE_SOURCE_DIR}/tests/support/short-folders.sh")
set(ORVO_TEST_ENVIRONMENT
    "HOME=${ORVO_TEST_HOME}"
    "XDG_DATA_HOME=${ORVO_TEST_HOME}/share"
    "XDG_CONFIG_HOME=${ORVO_TEST_HOME}/config"
    "XDG_DOCUMENTS_DIR=${ORVO_TEST_HOME}/Documents"
    "XDG_RUNTIME_DIR=${ORVO_TEST_HOME}/runtime"
    "TMPDIR=${ORVO_TEST_HOME}/tmp"
    "SDL_VIDEODRIVER=dummy"
    "SDL_AUDIODRIVER=dummy"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# orvo_add_test(NAME SOURCES a.cpp b.cpp LIBS Orvo ... [SHARDS n])
# One GoogleTest executable per test folder, registered in ctest as one entry that runs all its cases in one
# process (a start of a sanitizer build costs more than most of its cases); a program whose cases take long is
# split into SHARDS entries through GoogleTest's own sharding. Only failing cases are printed, each by name
# with its output.
function(orvo_add_test name)
    cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
    # Parsing GoogleTest and GoogleMock is about half of a small test file's compile, so it is done once: for all
    # the programs that link only the framework and the test doubles (their compile lines are alike), else once
    # per program.
    if("${ARG_LIBS}" STREQUAL "OrvoTestSupport;Orvo" AND TARGET OrvoTestHeaders)
        target_precompile_headers(${name} REUSE_FROM OrvoTestHeaders)
    else()
        orvo_precompile_headers(${name} <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    # Test programs stay beside their sources' build folder, apart from the real programs in bin/.
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    set(run /usr/bin/env ${ORVO_TEST_ENVIRONMENT})
    if(ARG_SHARDS EQUAL 1)
        add_test(NAME ${name} COMMAND ${run} ${ORVO_TEST_SHORT_FOLDERS} $<TARGET_FILE:${name}> --gtest_brief=1)
        set(entries ${name})
    else()
        set(entries "")
        math(EXPR last "${ARG_SHARDS} - 1")
        foreach(shard RANGE ${last})
            add_test(NAME ${name}.${shard} COMMAND ${run} GTEST_TOTAL_SHARDS=${ARG_SHARDS} GTEST_SHARD_INDEX=${shard}
                                                   ${ORVO_TEST_SHORT_FOLDERS} $<TARGET_FILE:${name}> --gtest_brief=1)
            list(APPEND entries ${name}.${shard})
        endforeach()
    endif()
    set_tests_properties(${entries} PROPERTIES TIMEOUT 900 LABELS unit)
    if(ARG_SHARDS GREATER 1)
        # Start the long programs' shards first, so that no long one is left running alone at the end.
        set_tests_properties(${entries} PROPERTIES COST 100)
    endif()
endfunction()

# orvo_add_xvfb_test(NAME name COMMAND program args... [TIMEOUT seconds] [ALSO_AT_DPI dpi...]
#                    [ALSO_IN_LANGUAGE locale...])
# An end-to-end test: the command runs on a desktop of its own (tests/support/xvfb/e2e-desktop.sh: a virtual X
# server with the openbox window manager, 1400x1000 at 96 DPI, LANG=en_US.UTF-8) with the test environment,
# except that SDL talks to that server instead of using its dummy driver. SDL draws without OpenGL there: the GL
# driver it would load for presenting is unloaded again at SDL_Quit, and the leak checker then reports that
# driver's own allocations from an unknown module, which no suppression can name; the leaks of the desktop
# libraries themselves are left out by lsan-desktop.supp. The command can source the shared helpers named by
# ORVO_E2E_LIB; XdndDrop is named by ORVO_XDND_DROP. ALSO_AT_DPI adds one run per resolution (NAME.192dpi: a
# larger screen, Xft.dpi and what SDL reads say 192), ALSO_IN_LANGUAGE one per locale (NAME.de_DE). Screenshots
# of a failed run are kept in e2e-failures/<test> of the build folder. Each run has its own display and folders;
# still, end-to-end tests run one at a time (the "desktop" lock), and each counts for two of ctest's processors (the
# program and its X server), so that the unit tests beside it never take every core: on a machine whose every core
# is busy, the programs of a run were measured to wait seconds at a time for the processor. With two processors or
# fewer, a run has the machine to itself. Their one-at-a-time chain is the run's longest path, so each is started
# before the unit tests waiting beside it (COST). They carry the label "endtoend". Without Xvfb and openbox
# (scripts/packages/endtoend.txt) they are left out with a note.
set(ORVO_E2E_LIB "${CMAKE_SOURCE_DIR}/tests/support/xvfb/e2e-lib.sh")
function(orvo_add_xvfb_test)
    cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "COMMAND;ALSO_AT_DPI;ALSO_IN_LANGUAGE" ${ARGN})
    if(NOT ARG_NAME OR NOT ARG_COMMAND)
        message(FATAL_ERROR "orvo_add_xvfb_test needs NAME and COMMAND")
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    find_program(ORVO_XVFB Xvfb)
    find_program(ORVO_OPENBOX openbox)
    if(NOT ORVO_XVFB OR NOT ORVO_OPENBOX)
        message(STATUS "Xvfb or openbox is missing: the end-to-end test ${ARG_NAME} is left out")
        return()
    endif()
    _orvo_add_desktop_run(${ARG_NAME} 96 en_US.UTF-8)
    foreach(dpi IN LISTS ARG_ALSO_AT_DPI)
        _orvo_add_desktop_run(${ARG_NAME}.${dpi}dpi ${dpi} en_US.UTF-8)
    endforeach()
    foreach(locale IN LISTS ARG_ALSO_IN_LANGUAGE)
        string(REGEX REPLACE "\\..*$" "" language "${locale}")
        _orvo_add_desktop_run(${ARG_NAME}.${language} 96 ${locale})
    endforeach()
endfunction()

# One run of an end-to-end test at one resolution and in one language; reads ARG_COMMAND and ARG_TIMEOUT of
# its caller.
function(_orvo_add_desktop_run name dpi locale)
    set(environment ${ORVO_TEST_ENVIRONMENT})
    list(FILTER environment EXCLUDE REGEX "^SDL_VIDEODRIVER=")
    set(xvfb_dir "${CMAKE_SOURCE_DIR}/tests/support/xvfb")
    add_test(NAME ${name}
             COMMAND /usr/bin/env ${environment} SDL_VIDEODRIVER=x11
                     SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
                     "LSAN_OPTIONS=suppressions=${xvfb_dir}/lsan-desktop.supp"
                     "ORVO_E2E_LIB=${ORVO_E2E_LIB}" "ORVO_XDND_DROP=$<TARGET_FILE:XdndDrop>"
                     bash "${xvfb_dir}/e2e-desktop.sh" --dpi ${dpi} --lang ${locale}
                          --keep "${CMAKE_BINARY_DIR}/e2e-failures/${name}" -- ${ARG_COMMAND})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS endtoend RESOURCE_LOCK desktop PROCESSORS 2
                                             COST 200)
endfunction()
