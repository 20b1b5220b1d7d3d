// Desktop client stand-in while the window is not built: runs the headless loop for the default
// time, so `woodyard` with no flags still plays the game's start.
#include "apps/woodyard/desktop.h"
#include "apps/woodyard/headless_runner.h"
#include "engine/core/log.h"

namespace woodyard {

int RunDesktop(const AppOptions& options, GameProcess& game) {
  engine::Log("No desktop window in this build; running headless instead");
  return RunHeadless(options, game);
}

}  // namespace woodyard
