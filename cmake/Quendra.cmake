# Helpers shared by the subsystem build files.

# quendra_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable; its cases are registered with CTest one by one.
function(quendra_test name)
  cmake_parse_arguments(QT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${QT_SOURCES})
  target_link_libraries(${name} PRIVATE ${QT_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    QUENDRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUENDRA_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    QUENDRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Adds every subfolder of the current folder that has a build file of its own
# (container folders: each subfolder is one library, or its tests), except
# those named in QUENDRA_SKIP_SUBFOLDERS.
function(quendra_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(child IN_LIST QUENDRA_SKIP_SUBFOLDERS)
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# quendra_program(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One executable of the suite. All of them go into one folder, build/bin,
# since the program starter looks for the suite's programs beside the
# running one.
function(quendra_program name)
  cmake_parse_arguments(QP "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${QP_SOURCES})
  target_link_libraries(${name} PRIVATE ${QP_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endfunction()

# quendra_fresh_test(NAME COMMAND ARGS...): a test command run in a work
# folder of its own for each run (tests/fresh_folder.sh, below the test's
# build folder): the argument @WORK@ (also @WORK@/file) stands for that
# folder, and the user's settings lie in it. Two runs of the suite in one
# build tree never share a file.
function(quendra_fresh_test name)
  add_test(NAME ${name}
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/fresh_folder.sh ${CMAKE_CURRENT_BINARY_DIR}/${name} ${ARGN})
endfunction()

# quendra_script_test(NAME SCRIPT ARGS...): a bash script of the tests, in a
# work folder of its own for each run (@WORK@ among the arguments).
function(quendra_script_test name script)
  quendra_fresh_test(${name} bash ${script} ${ARGN})
endfunction()

# quendra_same_as_shipped(NAME GENERATED SHIPPED COMMAND ARGS...): the
# generator run in a work folder of its own; its file GENERATED (@WORK@ or
# @WORK@/file) must be the shipped file SHIPPED byte for byte.
function(quendra_same_as_shipped name generated shipped)
  quendra_fresh_test(${name} bash ${PROJECT_SOURCE_DIR}/tests/generated_as_shipped.sh ${generated} ${shipped} -- ${ARGN})
endfunction()
