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

# mirel_test(NAME SOURCES a_test.cpp DEPS lib ...): one GoogleTest binary, each
# test registered with ctest on its own.
function(mirel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    return() # a test folder that has no test files yet
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "MIREL_SOURCE_DIR=${PROJECT_SOURCE_DIR};MIREL_BINARY_DIR=${PROJECT_BINARY_DIR}")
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
