# One desktop window test: runs woodyard under Xvfb for a counted number of frames, saves the
# last frame, and runs png_check on it. Skips (prints "SKIPPED: xvfb-run not found") where there
# is no xvfb-run.
#
#   -DWOODYARD=exe -DPNG_CHECK=exe -DWORKDIR=dir -DFRAMES=N -DWINDOW=WxH
#   -DARGS="woodyard arguments"        e.g. "--scene GamePlayEnv1"
#   -DSECOND="extra arguments"         optional: a second run with these added, saved as b.png
#   -DTHIRD="extra arguments"          optional: a third run with these added, saved as c.png
#   -DCHECKS="check|check|..."         png_check commands, with a, b and c standing for the shots:
#                                      "colours a 6|size a 405 720|differ a b 0.5"
if(NOT WOODYARD OR NOT PNG_CHECK OR NOT WORKDIR OR NOT FRAMES OR NOT WINDOW)
  message(FATAL_ERROR "window_test.cmake needs WOODYARD, PNG_CHECK, WORKDIR, FRAMES and WINDOW")
endif()
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("SKIPPED: xvfb-run not found")
  return()
endif()

file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
separate_arguments(args UNIX_COMMAND "${ARGS}")

function(run_shot name extra)
  separate_arguments(more UNIX_COMMAND "${extra}")
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${WOODYARD} ${args} ${more}
            --data-dir ${WORKDIR}/data-${name} --record ${WORKDIR}/record-${name}
            --window-size ${WINDOW} --frames ${FRAMES} --screenshot ${WORKDIR}/${name}.png
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${WORKDIR}/${name}.png)
    message(FATAL_ERROR "woodyard ${ARGS} ${extra} exited ${rc} without ${name}.png\n${out}\n${err}")
  endif()
endfunction()

run_shot(a "")
if(DEFINED SECOND)
  run_shot(b "${SECOND}")
endif()
if(DEFINED THIRD)
  run_shot(c "${THIRD}")
endif()

string(REPLACE "|" ";" checks "${CHECKS}")
foreach(check IN LISTS checks)
  separate_arguments(words UNIX_COMMAND "${check}")
  set(resolved)
  foreach(word IN LISTS words)
    if(word STREQUAL "a" OR word STREQUAL "b" OR word STREQUAL "c")
      list(APPEND resolved ${WORKDIR}/${word}.png)
    else()
      list(APPEND resolved ${word})
    endif()
  endforeach()
  execute_process(COMMAND ${PNG_CHECK} ${resolved} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  message("${check}: ${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "check failed: ${check} (screenshots in ${WORKDIR})")
  endif()
endforeach()
