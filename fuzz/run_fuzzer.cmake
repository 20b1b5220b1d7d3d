# One fuzz ctest: every seed of the committed corpus once, then SECONDS of fuzzing from them.
# New inputs go to SCRATCH, never into the committed corpus; a crash leaves its input there too.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
file(GLOB seeds ${CORPUS}/*)
if(NOT seeds)
  message(FATAL_ERROR "no seeds in ${CORPUS}")
endif()
execute_process(COMMAND ${FUZZER} -artifact_prefix=${SCRATCH}/ ${seeds}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed on a committed seed (exit ${rc})")
endif()
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -max_len=4096 -timeout=60
                        -rss_limit_mb=4096 -artifact_prefix=${SCRATCH}/ -print_final_stats=1
                        ${SCRATCH} ${CORPUS}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${FUZZER} found a fault (exit ${rc}); the input is in ${SCRATCH}")
endif()
