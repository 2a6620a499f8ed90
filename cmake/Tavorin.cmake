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

# tavorin_gtest(<name> SOURCES ... LIBS ...): a GoogleTest program registered with CTest.
function(tavorin_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    TEST_OUTPUT_DIR="${PROJECT_BINARY_DIR}/test-output"
    TAVORIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TAVORIN_PROGRAM_DIR="${TAVORIN_PROGRAM_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

# tavorin_qtest(<name> SOURCES ... LIBS ...): a Qt Test program registered with CTest, headless.
function(tavorin_qtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
  target_compile_definitions(${name} PRIVATE
    TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    TEST_OUTPUT_DIR="${PROJECT_BINARY_DIR}/test-output"
    TAVORIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TAVORIN_PROGRAM_DIR="${TAVORIN_PROGRAM_DIR}")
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
