// Time: the frame clocks (game time scaled by timeScale, real time unscaled) and the injectable
// wall clock used where the local date and time matter (ad capping).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

class Time {
 public:
  static float deltaTime();          // game seconds of this frame
  static float unscaledDeltaTime();  // real seconds of this frame
  static float time();               // game seconds since start
  static double timeAsDouble();
  static float unscaledTime();  // real seconds since start
  static double unscaledTimeAsDouble();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float timeScale();
  static void SetTimeScale(float scale);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static int64_t frameCount();
};

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static TimePoint Now();
  // Fixes the clock (tests, the scenario `clock` command); it then moves with real frame time.
  static void Set(TimePoint when);
  static void UseSystemClock();
  static void Advance(double seconds);  // called by the frame loop

 private:
  static std::optional<TimePoint>& Fixed();
};

}  // namespace engine
