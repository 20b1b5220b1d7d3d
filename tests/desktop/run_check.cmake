# One run of woodyard, checked by its exit code, its terminal output, its recorded log and the
# sound it played. For window behaviour a screenshot cannot show: sound, pausing, no display.
#
#   -DWOODYARD=exe -DWORKDIR=dir -DARGS="woodyard arguments"
#   -DXVFB=ON                  run under xvfb-run (skips, "SKIPPED: xvfb-run not found", without)
#   -DENV="NAME=VALUE;..."     environment for the run
#   -DEXPECT_EXIT=N            default 0
#   -DOUTPUT="regex|..."       each must match the terminal output (stdout and stderr)
#   -DNOT_OUTPUT="regex|..."   none may match it
#   -DLOG="regex|..."          each must match WORKDIR/record/log.txt
#   -DNOT_LOG="regex|..."      none may match it
#   -DSDK="regex|..."          each must match WORKDIR/record/sdk.jsonl
#   -DSOUND=ON                 SDL's disk audio driver writes WORKDIR/sound.raw, which must hold
#                              sound, not only silence
if(NOT WOODYARD OR NOT WORKDIR)
  message(FATAL_ERROR "run_check.cmake needs WOODYARD and WORKDIR")
endif()
set(launcher)
if(XVFB)
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN)
    message("SKIPPED: xvfb-run not found")
    return()
  endif()
  set(launcher ${XVFB_RUN} -a -s "-screen 0 1280x720x24")
endif()
if(NOT DEFINED EXPECT_EXIT)
  set(EXPECT_EXIT 0)
endif()

file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
set(env ${ENV})
if(SOUND)
  list(APPEND env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=${WORKDIR}/sound.raw)
endif()
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${env} ${launcher} ${WOODYARD} ${args}
          --data-dir ${WORKDIR}/data --record ${WORKDIR}/record
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(terminal "${out}${err}")
message("woodyard ${ARGS} exited ${rc}:\n${terminal}")
if(NOT rc STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "expected exit ${EXPECT_EXIT}, got ${rc}")
endif()

function(check_all text patterns what want)
  string(REPLACE "|" ";" patterns "${patterns}")
  foreach(pattern IN LISTS patterns)
    string(REGEX MATCH "${pattern}" found "${text}")
    if(want AND NOT found)
      message(FATAL_ERROR "${what} does not match '${pattern}'")
    elseif(NOT want AND found)
      message(FATAL_ERROR "${what} matches '${pattern}': ${found}")
    endif()
  endforeach()
endfunction()

check_all("${terminal}" "${OUTPUT}" "the terminal output" TRUE)
check_all("${terminal}" "${NOT_OUTPUT}" "the terminal output" FALSE)
set(log "")
if(EXISTS ${WORKDIR}/record/log.txt)
  file(READ ${WORKDIR}/record/log.txt log)
endif()
check_all("${log}" "${LOG}" "log.txt" TRUE)
check_all("${log}" "${NOT_LOG}" "log.txt" FALSE)
set(sdk_calls "")
if(EXISTS ${WORKDIR}/record/sdk.jsonl)
  file(READ ${WORKDIR}/record/sdk.jsonl sdk_calls)
endif()
check_all("${sdk_calls}" "${SDK}" "sdk.jsonl" TRUE)

if(SOUND)
  if(NOT EXISTS ${WORKDIR}/sound.raw)
    message(FATAL_ERROR "no sound reached SDL's disk driver")
  endif()
  file(SIZE ${WORKDIR}/sound.raw bytes)
  file(READ ${WORKDIR}/sound.raw samples HEX)
  string(REGEX MATCH "[1-9a-f]" loud "${samples}")
  message("sound.raw: ${bytes} bytes")
  if(NOT loud)
    message(FATAL_ERROR "sound.raw holds ${bytes} bytes of silence")
  endif()
endif()
