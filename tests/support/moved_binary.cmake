# Installs the game into a scratch prefix, then copies it flat (the executable with assets/ and
# sounds/ beside it), and runs both headless into the first region: each must name its own assets
# folder and load the scene from it.
#   cmake -DBUILD_DIR=<build> -DWORKDIR=<scratch> -P moved_binary.cmake
file(REMOVE_RECURSE ${WORKDIR})
set(prefix ${WORKDIR}/installed)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
set(flat ${WORKDIR}/flat)
file(COPY ${prefix}/bin/woodyard DESTINATION ${flat})
file(COPY ${prefix}/share/woodyard/assets ${prefix}/share/woodyard/sounds DESTINATION ${flat})

foreach(layout installed flat)
  if(layout STREQUAL "installed")
    set(exe ${prefix}/bin/woodyard)
    set(assets ${prefix}/share/woodyard/assets)
  else()
    set(exe ${flat}/woodyard)
    set(assets ${flat}/assets)
  endif()
  execute_process(COMMAND ${exe} --headless --frames 3 --scene GamePlayEnv1 --verbose
                          --data-dir ${WORKDIR}/data-${layout}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(out "${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${layout}: exited ${rc}\n${out}")
  endif()
  string(FIND "${out}" "Assets from ${assets}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${layout}: did not take its assets from ${assets}\n${out}")
  endif()
  if(out MATCHES "failed to load|cannot read|not registered|\\[error\\]")
    message(FATAL_ERROR "${layout}: errors while loading\n${out}")
  endif()
endforeach()
