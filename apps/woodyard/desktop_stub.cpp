// Desktop client stand-in for builds without SDL2, OpenGL or Dear ImGui: there is no window to
// open, so `woodyard` with no mode stops and says how to run without one.
#include "apps/woodyard/desktop.h"
#include "engine/core/log.h"

namespace woodyard {

int RunDesktop(const AppOptions&, GameProcess&) {
  engine::LogError(
      "This build has no desktop window. Run the game with --headless (or a scenario with "
      "--scenario FILE)");
  return 1;
}

}  // namespace woodyard
