#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // Nothing escapes into the frame loop: the routine ends and the reason is logged.
  try {
    throw;
  } catch (const std::exception& e) {
    LogException(std::string("Routine ended by an exception: ") + e.what());
  } catch (...) {
    LogException("Routine ended by an unknown exception");
  }
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::NextFrame;
  w.frame = Time::frameCount();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::GameTime;
  w.due = Time::timeAsDouble() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::RealTime;
  w.due = Time::unscaledTimeAsDouble() + seconds;
}

}  // namespace engine
