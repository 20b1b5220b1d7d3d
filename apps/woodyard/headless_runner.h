// Headless runner: the frame loop without a window, on fixed 1/60 s frames.
#pragma once

#include <cstdint>

#include "apps/woodyard/app_options.h"
#include "apps/woodyard/game_process.h"

namespace woodyard {

// --frames N, else --seconds S at 60 frames a second, else kDefaultHeadlessSeconds.
int64_t HeadlessFrameCount(const AppOptions& options);

// Runs the frames, or fewer when the game quits; returns the exit code (0).
int RunHeadless(const AppOptions& options, GameProcess& game);

}  // namespace woodyard
