# Helpers that keep every folder of the layout a library of its own, so the
# dependency direction (games -> toolkit/shell/services -> platform) is checked
# by the linker: a library may only use what it names in DEPS.

# mirel_library(NAME SOURCES a.cpp b.cpp DEPS other_lib ...)
function(mirel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    add_library(${name} INTERFACE) # a module with no sources yet
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# mirel_test(NAME SOURCES a_test.cpp DEPS lib ... [BOTH_BACKENDS]): one
# GoogleTest binary, each test registered with ctest on its own. Frames are
# drawn on the GPU; with BOTH_BACKENDS every test but the Gpu* suites runs
# once more as "cpu.<test>", drawing with the CPU rasteriser.
function(mirel_test name)
  cmake_parse_arguments(ARG "BOTH_BACKENDS" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    return() # a test folder that has no test files yet
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "MIREL_SOURCE_DIR=${PROJECT_SOURCE_DIR};MIREL_BINARY_DIR=${PROJECT_BINARY_DIR}")
  if(ARG_BOTH_BACKENDS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 TEST_PREFIX "cpu." TEST_FILTER "-Gpu*:*/Gpu*"
      PROPERTIES ENVIRONMENT "MIREL_SOURCE_DIR=${PROJECT_SOURCE_DIR};MIREL_BINARY_DIR=${PROJECT_BINARY_DIR};MIREL_RENDERER=cpu")
  endif()
endfunction()

# Adds every direct subfolder that has a CMakeLists.txt, so a new module or a
# new test folder needs no edit of its parent.
function(mirel_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
