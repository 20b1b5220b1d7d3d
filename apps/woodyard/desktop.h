// Desktop client: the SDL2 window with OpenGL and Dear ImGui over the same frame loop.
#pragma once

#include "apps/woodyard/app_options.h"
#include "apps/woodyard/game_process.h"

namespace woodyard {

// Runs until the window closes or the game quits; returns the exit code.
int RunDesktop(const AppOptions& options, GameProcess& game);

}  // namespace woodyard
