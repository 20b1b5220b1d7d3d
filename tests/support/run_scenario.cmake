# Runs one scenario on a fresh data folder and checks its exit code (0, or 1 for *_fails).
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(COMMAND ${WOODYARD} --scenario ${SCENARIO} --data-dir ${WORKDIR}/data
                        --record ${WORKDIR}/record
                RESULT_VARIABLE rc)
if(NOT DEFINED EXPECTED_EXIT)
  set(EXPECTED_EXIT 0)
endif()
if(NOT rc STREQUAL "${EXPECTED_EXIT}")
  message(FATAL_ERROR "scenario ${SCENARIO} exited ${rc}, expected ${EXPECTED_EXIT}")
endif()
