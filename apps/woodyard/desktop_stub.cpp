// Desktop client stand-in for builds without SDL2, OpenGL or Dear ImGui: runs the headless loop,
// so `woodyard` with no flags still plays the game's start.
#include "apps/woodyard/desktop.h"
#include "apps/woodyard/headless_runner.h"
#include "engine/core/log.h"

namespace woodyard {

int RunDesktop(const AppOptions& options, GameProcess& game) {
  if (!options.screenshotPath.empty()) {
    engine::LogError("This build has no desktop window; no screenshot");
    return 1;
  }
  engine::Log("No desktop window in this build; running headless instead");
  return RunHeadless(options, game);
}

}  // namespace woodyard
