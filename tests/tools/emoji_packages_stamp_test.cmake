# The build's record of the emoji packages (cmake/emoji_packages_stamp.cmake):
# rewritten when a package appears, changes or goes, left alone otherwise, so
# the content is repacked exactly when a package changed since the last build.
#   cmake -DSCRIPT=... -DWORK=folder -P emoji_packages_stamp_test.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/noto")
set(icons "${WORK}/noto/icons.json")
set(sprite "${WORK}/sprite/all.svg")
set(stamp "${WORK}/emoji-packages.stamp")

function(write_stamp)
  execute_process(COMMAND ${CMAKE_COMMAND} "-DPACKAGES=${icons}|${sprite}" "-DSTAMP=${stamp}" -P "${SCRIPT}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the stamp script failed: ${rc}")
  endif()
endfunction()
# Marks the stamp as written long ago, to see whether the next run writes it.
function(age_stamp)
  execute_process(COMMAND touch -d "2000-01-01 00:00:00" "${stamp}")
endfunction()
function(expect_written what expected)
  file(TIMESTAMP "${stamp}" year "%Y")
  if(expected AND year STREQUAL "2000")
    message(FATAL_ERROR "${what}: the stamp was not rewritten")
  elseif(NOT expected AND NOT year STREQUAL "2000")
    message(FATAL_ERROR "${what}: the stamp was rewritten though nothing changed")
  endif()
endfunction()

write_stamp()
file(READ "${stamp}" text)
if(NOT text STREQUAL "${icons} absent\n${sprite} absent\n")
  message(FATAL_ERROR "no packages: the stamp reads '${text}'")
endif()

age_stamp()
write_stamp()
expect_written("nothing fetched since" FALSE)

file(WRITE "${icons}" "{}")
write_stamp()
expect_written("the icon set fetched after configuring" TRUE)
file(READ "${stamp}" text)
if(NOT text MATCHES "icons.json 2 [0-9T:-]+\n")
  message(FATAL_ERROR "the stamp gives no size and time of the icon set: '${text}'")
endif()

age_stamp()
write_stamp()
expect_written("the icon set unchanged" FALSE)

file(WRITE "${icons}" "{\"icons\": {}}")
write_stamp()
expect_written("the icon set refreshed" TRUE)

age_stamp()
file(REMOVE "${icons}")
write_stamp()
expect_written("the icon set removed" TRUE)

file(REMOVE_RECURSE "${WORK}")
