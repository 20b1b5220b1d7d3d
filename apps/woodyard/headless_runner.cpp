// Headless runner: steps the world a counted number of fixed frames.
#include "apps/woodyard/headless_runner.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

namespace woodyard {

int64_t HeadlessFrameCount(const AppOptions& options) {
  if (options.frames) return *options.frames;
  double seconds = options.seconds ? *options.seconds : kDefaultHeadlessSeconds;
  // The tolerance keeps 0.1 s at six frames although 0.1 * 60 is a hair above 6.
  return engine::TruncateToInt<int64_t>(std::ceil(seconds / GameProcess::kFrameDelta - 1e-6));
}

int RunHeadless(const AppOptions& options, GameProcess& game) {
  const int64_t frames = HeadlessFrameCount(options);
  // Fixed frames run faster than real time: the wall clock follows them, so what it caps (the
  // ads' rests) comes at the same frame on any machine.
  engine::WallClock::Set(engine::WallClock::Now());
  int64_t ran = 0;
  while (ran < frames && !game.quitRequested()) {
    game.Step();
    ++ran;
    if (game.sceneLoadFailures() > 0) {
      // The log has said why; a run on a half-loaded world proves nothing.
      engine::LogError("Headless run stopped after " + std::to_string(ran) +
                       " frames: a scene failed to load");
      return 1;
    }
  }
  engine::Log("Headless run ended after " + std::to_string(ran) + " frames" +
              (ran < frames ? " (the game quit)" : ""));
  return 0;
}

}  // namespace woodyard
