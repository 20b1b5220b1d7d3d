/*
 * Gives static access to the current world's frame clock and to a wall clock that can be pinned.
 * Time's getters read through Clock(), which falls back to a default clock when there is no world,
 * and its setters then do nothing. WallClock keeps one optional instant for the process: while it
 * is set, Now() returns it, otherwise the system clock is read.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {
namespace {
FrameClock g_noWorld;
const FrameClock& Clock() {
  World* w = World::Current();
  return w ? w->clock() : g_noWorld;
}
}  // namespace

float Time::deltaTime() {
  return Clock().deltaTime;
}
float Time::unscaledDeltaTime() {
  return Clock().unscaledDeltaTime;
}
// Float precision drops as time grows: past 131072 seconds the steps are about 0.016 s, so long
// runs need timeAsDouble.
float Time::time() {
  return static_cast<float>(Clock().time);
}
double Time::timeAsDouble() {
  return Clock().time;
}
float Time::unscaledTime() {
  return static_cast<float>(Clock().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
  return Clock().unscaledTime;
}
float Time::timeScale() {
  return Clock().timeScale;
}
// Negative scales become 0, so game time can stop but not be set to run backwards.
void Time::SetTimeScale(float scale) {
  if (World* w = World::Current()) w->mutableClock().timeScale = std::max(0.0f, scale);
}
float Time::maximumDeltaTime() {
  return Clock().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
  if (World* w = World::Current()) w->mutableClock().maximumDeltaTime = std::max(0.0001f, seconds);
}
int64_t Time::frameCount() {
  return Clock().frameCount;
}

std::optional<WallClock::TimePoint>& WallClock::Fixed() {
  static std::optional<TimePoint> fixed;
  return fixed;
}
WallClock::TimePoint WallClock::Now() {
  auto& f = Fixed();
  return f ? *f : std::chrono::system_clock::now();
}
void WallClock::Set(TimePoint when) {
  Fixed() = when;
}
void WallClock::UseSystemClock() {
  Fixed().reset();
}
// Moves only a pinned clock; while the system clock is in use this does nothing.
void WallClock::Advance(double seconds) {
  auto& f = Fixed();
  if (f) {
    *f += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
  }
}

}  // namespace engine
