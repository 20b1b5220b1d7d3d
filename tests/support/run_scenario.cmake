# Runs one scenario on a fresh data folder.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(COMMAND ${WOODYARD} --scenario ${SCENARIO} --data-dir ${WORKDIR}/data
                        --record ${WORKDIR}/record
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${SCENARIO} exited ${rc}")
endif()
