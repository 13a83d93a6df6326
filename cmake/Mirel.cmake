# Helpers that keep every folder of the layout a library of its own, so the
# dependency direction (games -> toolkit/shell/services -> platform) is checked
# by the linker: a library may only use what it names in DEPS.

# Build settings shared by every library and test made with the functions
# below, so a new folder (a new game) gets them without an edit of its own:
#   MIREL_UNITY  compiles each library as a few large files: the JSON
#                library's and the type registry's templates are then
#                instantiated and optimised once per batch instead of once
#                per source file. Tests are left out: their files keep many
#                small helpers of the same names. In a library, a helper in an
#                anonymous namespace needs a name of its own within the library.
#   MIREL_PCH    the standard, JSON and GoogleTest headers parsed once: one
#                precompiled header for all libraries and one for all tests.
#   MIREL_FUZZ   libFuzzer's coverage counters in library code, so the fuzz
#                targets (linked with -fsanitize=fuzzer) are guided by it.
set(MIREL_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <functional> <map> <memory> <optional> <set> <sstream>
  <string> <string_view> <unordered_map> <unordered_set> <utility> <vector> <nlohmann/json.hpp>)

# The target whose precompiled header every target of a kind reuses (the
# flags that must match it: the sanitizers, libFuzzer's coverage).
function(mirel_pch_holder kind out)
  set(holder mirel_pch_${kind})
  if(NOT TARGET ${holder})
    add_library(${holder} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_holder.cpp)
    # SDL brings feature macros (_XOPEN_SOURCE) to most targets; the header is made with them too.
    target_link_libraries(${holder} PRIVATE nlohmann_json::nlohmann_json Threads::Threads PkgConfig::SDL2)
    if(kind STREQUAL "test")
      target_link_libraries(${holder} PRIVATE GTest::gtest GTest::gmock)
      target_precompile_headers(${holder} PRIVATE ${MIREL_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    else()
      target_precompile_headers(${holder} PRIVATE ${MIREL_PCH_HEADERS})
      if(MIREL_FUZZ)
        target_compile_options(${holder} PRIVATE -fsanitize=fuzzer-no-link)
      endif()
    endif()
  endif()
  set(${out} ${holder} PARENT_SCOPE)
endfunction()

function(mirel_target_settings name kind)
  if(MIREL_UNITY AND kind STREQUAL "library")
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${MIREL_UNITY_BATCH_SIZE})
  endif()
  if(MIREL_FUZZ AND kind STREQUAL "library")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(MIREL_PCH)
    mirel_pch_holder(${kind} holder)
    target_precompile_headers(${name} REUSE_FROM ${holder})
  endif()
endfunction()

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
  mirel_target_settings(${name} library)
endfunction()

# mirel_game(NAME SOURCES a.cpp ... DEPS lib ... [TYPES space] [REGISTER function])
# A game library: the one place that says what the program gets from it.
#   TYPES     the game's type space: its components are named "space.Class"
#             in scene data, so two games may each have a class of one name
#             (files that use the space say "types": "space" and then write
#             the short names; docs/new-game.md).
#   REGISTER  the function, with its namespace, that registers the library's
#             component types; the program, the checker and the tests' scene
#             loader call it (app/CMakeLists.txt gathers every one).
function(mirel_game name)
  cmake_parse_arguments(ARG "" "TYPES;REGISTER" "SOURCES;DEPS" ${ARGN})
  mirel_library(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS})
  if(ARG_TYPES)
    if(NOT ARG_TYPES MATCHES "^[A-Za-z][A-Za-z0-9_]*$")
      message(FATAL_ERROR "mirel_game(${name}): TYPES ${ARG_TYPES} is not a type space name (letters, digits, _)")
    endif()
    if(NOT ARG_SOURCES)
      message(FATAL_ERROR "mirel_game(${name}): TYPES needs sources that define the types")
    endif()
    target_compile_definitions(${name} PRIVATE "ENGINE_TYPE_SPACE=\"${ARG_TYPES}\"")
  endif()
  if(ARG_REGISTER)
    if(NOT ARG_REGISTER MATCHES "^[A-Za-z_][A-Za-z0-9_:]*$")
      message(FATAL_ERROR "mirel_game(${name}): REGISTER ${ARG_REGISTER} is not a function name")
    endif()
    set_property(GLOBAL APPEND PROPERTY MIREL_GAME_LIBRARIES ${name})
    set_property(GLOBAL APPEND PROPERTY MIREL_GAME_REGISTRATIONS ${ARG_REGISTER})
  endif()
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
  mirel_target_settings(${name} test)
  # The folders come compiled in (tests/support/test_dirs.cpp): ctest's
  # ENVIRONMENT reaches discovered tests with its first entry only.
  if(NOT TARGET mirel_test_dirs)
    add_library(mirel_test_dirs OBJECT ${PROJECT_SOURCE_DIR}/tests/support/test_dirs.cpp)
    target_compile_definitions(mirel_test_dirs PRIVATE
      MIREL_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" MIREL_TEST_BINARY_DIR="${PROJECT_BINARY_DIR}")
  endif()
  target_link_libraries(${name} PRIVATE mirel_test_dirs)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120)
  if(ARG_BOTH_BACKENDS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 TEST_PREFIX "cpu." TEST_FILTER "-Gpu*:*/Gpu*"
      PROPERTIES ENVIRONMENT "MIREL_RENDERER=cpu")
  endif()
endfunction()

# Adds every direct subfolder that has a CMakeLists.txt, so a new module or a
# new test folder needs no edit of its parent. The list is checked again at
# every build: a new folder re-runs the configure step by itself.
function(mirel_add_subdirs)
  file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list ${lists})
    get_filename_component(child ${list} DIRECTORY)
    add_subdirectory(${child})
  endforeach()
endfunction()
