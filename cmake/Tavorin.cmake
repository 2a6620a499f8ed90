# Small helpers shared by every folder, so that folders can be added without
# touching the top-level files.

# tavorin_add_subdirs(<dir>...): add each listed folder that has a CMakeLists.txt.
function(tavorin_add_subdirs)
  foreach(d IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()

# tavorin_add_all_subdirs(): add every direct subfolder that has a CMakeLists.txt.
function(tavorin_add_all_subdirs)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(d IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${d} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()

# Test programs are compiled for speed of building: -O1 in optimised configurations, while the
# libraries they test keep the configuration's level.
set(TAVORIN_TEST_OPTIMISE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O1>)

# Settings shared by every test program, and by the targets that precompile their headers
# (a precompiled header is only taken by a compilation with the same options).
function(_tavorin_test_settings name)
  target_compile_options(${name} PRIVATE ${TAVORIN_TEST_OPTIMISE})
  target_compile_definitions(${name} PRIVATE
    TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    TEST_OUTPUT_DIR="${PROJECT_BINARY_DIR}/test-output"
    TAVORIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TAVORIN_PROGRAM_DIR="${TAVORIN_PROGRAM_DIR}")
endfunction()

# Qt Test without its per-folder macros: Qt6::Test names each target's own folders in
# QT_TESTCASE_BUILDDIR and QT_TESTCASE_SOURCEDIR (used only by QFINDTESTDATA, which the tests do
# not use; they have TEST_DATA_DIR), and a macro that differs per folder would keep the test
# programs from sharing a precompiled header.
if(TARGET Qt6::Test AND NOT TARGET tavorin_qttest)
  add_library(tavorin_qttest INTERFACE)
  target_link_libraries(tavorin_qttest INTERFACE $<LINK_ONLY:Qt6::Test> Qt6::Widgets)
  target_include_directories(tavorin_qttest SYSTEM INTERFACE
    $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(tavorin_qttest INTERFACE QT_TESTLIB_LIB
    QT_TESTCASE_BUILDDIR="${PROJECT_BINARY_DIR}" QT_TESTCASE_SOURCEDIR="${PROJECT_SOURCE_DIR}")
endif()

# tavorin_gtest(<name> SOURCES ... LIBS ...): a GoogleTest program registered with CTest.
function(tavorin_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # Qt GUI for every program, so that all of them can share one precompiled header.
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Qt6::Gui)
  # GoogleTest programs declare no Qt objects of their own: no moc pass, no moc file to compile.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  _tavorin_test_settings(${name})
  tavorin_reuse_pch(${name} tavorin_pch_gtest)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

# tavorin_qtest(<name> SOURCES ... LIBS ...): a Qt Test program registered with CTest, headless.
function(tavorin_qtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tavorin_qttest)
  _tavorin_test_settings(${name})
  tavorin_reuse_pch(${name} tavorin_pch_qtest)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

# tavorin_register_tool(<target> <namespace>): the target is a tool (or a window the shell
# opens) whose folder fills its rows of the tool registry in <namespace>::Register(). The
# shell links every registered target and calls each Register() once at start-up.
function(tavorin_register_tool target ns)
  set_property(GLOBAL APPEND PROPERTY TAVORIN_TOOL_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY TAVORIN_TOOL_REGISTRARS ${ns})
endfunction()

# tavorin_real_display_test(<test>...): tests that run on a real X server (Xvfb). Under the
# sanitizers they run without the leak check and the strict string checks: Mesa's driver is
# unloaded before the check, so its allocations show as leaks of an unknown module, and the
# xcb plugin's libxkbcommon-x11 hands strndup buffers that are not NUL-terminated. The same
# code is checked fully by the test's headless run.
function(tavorin_real_display_test)
  if(TAVORIN_SANITIZE)
    foreach(t IN LISTS ARGN)
      set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1:suppressions=${PROJECT_SOURCE_DIR}/scripts/asan.supp")
    endforeach()
  endif()
endfunction()

# tavorin_xvfb_test(<name> <target> [SCREEN <w>x<h>] [ARGS <test function>...] [ENV VAR=value...]):
# runs a Qt Test program on a private virtual X display (xcb, no window manager; 1600x1200
# unless SCREEN says otherwise), for the real window system's fonts, screen and OpenGL. Not
# added where xvfb-run is missing.
function(tavorin_xvfb_test name target)
  cmake_parse_arguments(X "" "SCREEN" "ARGS;ENV" ${ARGN})
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN)
    return()
  endif()
  if(NOT X_SCREEN)
    set(X_SCREEN 1600x1200)
  endif()
  add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 ${X_SCREEN}x24" $<TARGET_FILE:${target}> ${X_ARGS})
  set(env "QT_QPA_PLATFORM=xcb" "LC_ALL=C.UTF-8" ${X_ENV})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" RUN_SERIAL TRUE)
  tavorin_real_display_test(${name})
endfunction()

# tavorin_wm_test(<name> <target> [VAR=value...]): runs a Qt Test program on a private Xvfb
# display with a window manager (tests/support/xvfb_wm.sh), for what needs activated windows,
# keyboard focus or real key presses. The program's own headless run is disabled; the test is
# skipped (77) where Xvfb or openbox are missing. Extra arguments go into its environment.
function(tavorin_wm_test name target)
  set_tests_properties(${target} PROPERTIES DISABLED TRUE)
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/xvfb_wm.sh $<TARGET_FILE:${target}>)
  set(env "LC_ALL=C.UTF-8" ${ARGN})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 RUN_SERIAL TRUE TIMEOUT 120 ENVIRONMENT "${env}")
  tavorin_real_display_test(${name})
endfunction()

# tavorin_lsan_without_tls(<test>...): tests whose leak check at exit runs without scanning
# thread-local storage. LeakSanitizer's tracer crashes in these programs while reading the main
# thread's dynamic TLS, after every test has passed and every other thread has ended ("Tracer
# caught signal 11" on a DTLS range that no longer exists, then "LeakSanitizer has encountered a
# fatal error"); it does so at every run, so no retry could help. The leak check itself still
# runs. The tests carry the label lsan-remedy, and scripts/test.sh names them in every run.
function(tavorin_lsan_without_tls)
  if(TAVORIN_SANITIZE)
    foreach(t IN LISTS ARGN)
      set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0:use_tls=0")
      set_property(TEST ${t} APPEND PROPERTY LABELS lsan-remedy)
    endforeach()
  endif()
endfunction()
