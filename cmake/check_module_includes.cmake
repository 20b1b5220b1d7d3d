# Fails when a file of engine module MODULE includes what the module may not use:
#   - a header of another engine module not named in DEPS (MODULE itself is always allowed;
#     an empty MODULE is the engine root, which may use every module in DEPS);
#   - anything of game/, services/, sdk/ or apps/ (the engine sits below them all);
#   - a third-party library that another module wraps (FOREIGN lists the header prefixes that
#     MODULE itself wraps).
# Run by the build before the module compiles, and by ctest on a fixture that must fail.
#   cmake -DMODULE=physics -DROOT=<source root> "-DDEPS=core;assets" "-DFOREIGN=bt"
#         "-DFILES=a.cpp;b.h" -P check_module_includes.cmake

cmake_minimum_required(VERSION 3.25)

set(wrapped sqlite3.h recastnavigation/ bt BulletCollision/ BulletDynamics/ LinearMath/ SDL
            GL/ imgui stb)

set(label "engine/${MODULE}")
if(MODULE STREQUAL "")
  set(label "the engine root")
endif()

set(problems "")
foreach(file ${FILES})
  if(file STREQUAL "")
    continue()
  endif()
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  file(RELATIVE_PATH rel ${ROOT} ${file})
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*\"engine/([a-z_0-9]+)/")
      set(used ${CMAKE_MATCH_1})
      if(NOT used STREQUAL MODULE AND NOT used IN_LIST DEPS)
        list(APPEND problems "${rel}: includes engine/${used}/, which ${label} may not use")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*\"(game|services|sdk|apps)/")
      list(APPEND problems "${rel}: includes ${CMAKE_MATCH_1}/, which the engine may not use")
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(header ${CMAKE_MATCH_1})
      foreach(prefix ${wrapped})
        string(FIND "${header}" "${prefix}" at)
        if(at EQUAL 0 AND NOT prefix IN_LIST FOREIGN)
          list(APPEND problems "${rel}: includes <${header}>, which ${label} does not wrap")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  string(REPLACE ";" " " allowed "${DEPS}")
  message(FATAL_ERROR "Wrong includes in ${label} (it may use: ${allowed}):\n  ${text}\n"
                      "The module graph is in engine/CMakeLists.txt.")
endif()
