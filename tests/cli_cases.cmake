# Command lines and scenario files that must end with a clear error rather than run nothing,
# run forever, overflow or pass: each case is woodyard's exit code and a line of its output.
function(woodyard_cli_case name)
  cmake_parse_arguments(C "" "EXIT;MATCH;LINES;REPEAT" "ARGS" ${ARGN})
  set(extra)
  if(DEFINED C_LINES)
    list(APPEND extra "-DLINES=${C_LINES}")
  endif()
  if(DEFINED C_REPEAT)
    list(APPEND extra "-DREPEAT=${C_REPEAT}")
  endif()
  add_test(NAME cli/${name}
           COMMAND ${CMAKE_COMMAND} -DWOODYARD=$<TARGET_FILE:woodyard> "-DARGS=${C_ARGS}"
                   -DEXIT=${C_EXIT} "-DMATCH=${C_MATCH}" ${extra}
                   -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}/cli_data/${name}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/support/run_cli.cmake)
  set_tests_properties(cli/${name} PROPERTIES TIMEOUT 120)
endfunction()

set(scenario_input --scenario %WORK%/input.scenario)
woodyard_cli_case(seconds_past_the_limit ARGS --headless --seconds 1e300 EXIT 2
                  MATCH "--seconds needs a number of seconds from 0 to 1e9, got '1e300'")
woodyard_cli_case(headless_scene_that_fails_to_load ARGS --headless --frames 30 --scene-file /dev/zero
                  EXIT 1 MATCH "larger than 64 MiB.*Headless run stopped after 1 frames: a scene failed to load")
woodyard_cli_case(scenario_on_a_folder ARGS --scenario %WORK% EXIT 1 MATCH "is not a file")
woodyard_cli_case(scenario_without_commands ARGS ${scenario_input} LINES "# nothing" EXIT 1
                  MATCH "not run, it holds no commands")
woodyard_cli_case(scenario_run_past_the_limit ARGS ${scenario_input} LINES "run 1e300" EXIT 1
                  MATCH "'1e300' is not a number of seconds from 0 to 1e9")
woodyard_cli_case(scenario_clock_past_the_years ARGS ${scenario_input} LINES "clock 4048-03-01"
                  EXIT 1 MATCH "'4048-03-01' is not an ISO 8601 time of the years 1700 to 2200")
# Each word's rest of the line was once copied per word: 200,000 words took gigabytes.
woodyard_cli_case(scenario_line_of_many_words ARGS ${scenario_input} LINES "expect-log x" REPEAT 200000
                  EXIT 1 MATCH "malformed: usage expect-log")
# Scripted clicks: a frame that is not a number, and two clicks whose button frames overlap; a
# click without @FRAME takes --from-frame even when that comes later on the line.
woodyard_cli_case(click_at_a_frame_that_is_not_a_number ARGS --frames 10 --click 1,2@soon EXIT 2
                  MATCH "--click needs X,Y in window pixels, optionally @FRAME .*got '1,2@soon'")
woodyard_cli_case(clicks_on_overlapping_frames ARGS --frames 60 --click 1,2@30 --click 3,4@31
                  EXIT 2 MATCH "the clicks at frames 30 and 31 overlap")
woodyard_cli_case(plain_click_takes_a_later_from_frame
                  ARGS --frames 60 --click 1,2 --click 3,4@30 --from-frame 29
                  EXIT 2 MATCH "the clicks at frames 29 and 30 overlap")
# A device profile that cannot be read is named, and the run goes on with the engine's defaults.
woodyard_cli_case(device_profile_missing ARGS --headless --frames 5 --device %WORK%/none.json
                  --scene GamePlayEnv1 --verbose EXIT 0
                  MATCH "Device profile .*none.json could not be read; using the default profile")
