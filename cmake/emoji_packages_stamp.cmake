# cmake -DPACKAGES="a|b" -DSTAMP=file -P emoji_packages_stamp.cmake
# Writes to STAMP one line per emoji package file (its path, and its size
# and time or "absent"), rewriting it only when a line changed. The content
# pack depends on the stamp, so a package fetched, refreshed or removed after
# configuring repacks at the next build, and an unchanged one repacks nothing.
string(REPLACE "|" ";" packages "${PACKAGES}")
set(lines "")
foreach(p IN LISTS packages)
  if(EXISTS "${p}" AND NOT IS_DIRECTORY "${p}")
    file(SIZE "${p}" size)
    file(TIMESTAMP "${p}" time "%Y-%m-%dT%H:%M:%S" UTC)
    string(APPEND lines "${p} ${size} ${time}\n")
  else()
    string(APPEND lines "${p} absent\n")
  endif()
endforeach()
set(old "")
if(EXISTS "${STAMP}")
  file(READ "${STAMP}" old)
endif()
if(NOT old STREQUAL lines)
  file(WRITE "${STAMP}" "${lines}")
endif()
