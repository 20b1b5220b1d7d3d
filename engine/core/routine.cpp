#include "engine/core/routine.h"

#include <array>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Size classes of 64 bytes up to 4 KiB; larger frames go straight to the heap. Under the address
// sanitizer frames are not recycled, so a use after free still shows.
constexpr std::size_t kFrameGranule = 64;
constexpr std::size_t kFrameClasses = 64;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycleFrames = false;
#else
constexpr bool kRecycleFrames = true;
#endif

// Never destroyed: a routine may still end during static destruction, and the process gives the
// parked frames back when it exits.
std::array<std::vector<void*>, kFrameClasses>& FreeFrames() {
  static auto* lists = new std::array<std::vector<void*>, kFrameClasses>();
  return *lists;
}

std::size_t FrameClass(std::size_t size) {
  return (size + kFrameGranule - 1) / kFrameGranule;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  std::size_t c = FrameClass(size);
  if (!kRecycleFrames || c >= kFrameClasses) return ::operator new(size);
  auto& list = FreeFrames()[c];
  if (!list.empty()) {
    void* frame = list.back();
    list.pop_back();
    return frame;
  }
  return ::operator new(c* kFrameGranule);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  std::size_t c = FrameClass(size);
  if (!kRecycleFrames || c >= kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  try {
    FreeFrames()[c].push_back(frame);
  } catch (...) {
    ::operator delete(frame);
  }
}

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
