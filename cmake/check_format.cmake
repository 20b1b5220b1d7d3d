# Fails when a C++ file of the project is not formatted as .clang-format says, naming each file.
#   cmake -DROOT=<source root> -DCLANG_FORMAT=<clang-format> -P check_format.cmake
# Fix with: clang-format -i FILE...
cmake_minimum_required(VERSION 3.25)

if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format not found (scripts/setup installs it)")
endif()
set(files "")
foreach(dir engine game services sdk apps tests bench)
  file(GLOB_RECURSE found ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.h)
  list(APPEND files ${found})
endforeach()
list(SORT files)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files}
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE result ERROR_VARIABLE report
                OUTPUT_QUIET)
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error:" hits "${report}")
  set(bad "")
  foreach(hit ${hits})
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error:$" "" file "${hit}")
    file(RELATIVE_PATH rel ${ROOT} ${file})
    list(APPEND bad ${rel})
  endforeach()
  list(REMOVE_DUPLICATES bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "Not formatted (clang-format -i them):\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files formatted")
