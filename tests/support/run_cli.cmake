# Runs woodyard once on a fresh data folder and checks its exit code and output.
cmake_minimum_required(VERSION 3.25)
#   -DARGS="..."    the command line (a CMake list; %WORK% stands for the work folder)
#   -DLINES="..."   when set, written to WORKDIR/input.scenario first ("\n" separates lines)
#   -DREPEAT=N      the last line of LINES is followed by N more copies of its last word
#   -DEXIT=N        the exit code wanted
#   -DMATCH="..."   a regular expression the output must match
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
if(DEFINED LINES)
  string(REPLACE "\\n" "\n" text "${LINES}")
  if(DEFINED REPEAT)
    string(REGEX MATCH "[^ ]+$" word "${text}")
    string(REPEAT " ${word}" ${REPEAT} more)
    string(APPEND text "${more}")
  endif()
  file(WRITE ${WORKDIR}/input.scenario "${text}\n")
endif()
string(REPLACE "%WORK%" "${WORKDIR}" args "${ARGS}")
execute_process(COMMAND ${WOODYARD} ${args} --data-dir ${WORKDIR}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT rc STREQUAL "${EXIT}")
  message(FATAL_ERROR "woodyard ${args} exited ${rc}, expected ${EXIT}:\n${all}")
endif()
if(NOT all MATCHES "${MATCH}")
  message(FATAL_ERROR "woodyard ${args}: the output does not match '${MATCH}':\n${all}")
endif()
