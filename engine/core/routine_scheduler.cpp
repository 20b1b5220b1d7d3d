// RoutineScheduler: slots, resumption by wait kind, and stopping that never destroys a frame
// that is on the stack.
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;  // fixed deltas do not add up exactly

// A kind of None is treated like NextFrame, so a default wait with frame 0 ends once frameCount is
// above 0. The epsilon matters for clock waits: ten steps of 0.1 add up to 0.9999999999999999,
// which would miss a due time of 1.0 by a whole frame.
bool WaitIsOver(const RoutineWait& w, const FrameClock& clock) {
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return clock.frameCount > w.frame;
    case RoutineWait::Kind::GameTime:
      return clock.time + kTimeEpsilon >= w.due;
    case RoutineWait::Kind::RealTime:
      return clock.unscaledTime + kTimeEpsilon >= w.due;
    case RoutineWait::Kind::Until:
      return w.test(w.context);
  }
  return false;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
  Clear();
}

// The id is copied into the handle before Resume, because a routine that finishes in its first run
// may have its slot dropped there. Ids count up from 1, so 0 is left to mean no routine.
RoutineHandle RoutineScheduler::Start(Routine routine, const Component* owner) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  Slot slot;
  slot.id = ++nextId_;
  slot.handle = h;
  slot.owner = owner;
  slots_.push_back(slot);
  RoutineHandle handle{slot.id};
  Resume(slots_.size() - 1);
  return handle;
}

void RoutineScheduler::Resume(size_t index) {
  // The routine may start or stop routines (its own too), so the slot is found again by index.
  Routine::Handle h = slots_[index].handle;
  slots_[index].running = true;
  h.promise().wait = {};
  // While this is above 0 Compact does nothing, so index still names the same slot after nested
  // starts and stops.
  ++iterating_;
  h.resume();
  --iterating_;
  Slot& slot = slots_[index];
  slot.running = false;
  if (slot.stopRequested || h.done()) Kill(slot);
  if (iterating_ == 0) Compact();
}

void RoutineScheduler::Run(const FrameClock& clock) {
  ++iterating_;
  // Fixed before the pass: a routine started during it has already run to its first wait inside
  // Start and is first checked in the next Run.
  const size_t n = slots_.size();
  for (size_t i = 0; i < n; ++i) {
    Slot& slot = slots_[i];
    if (!slot.handle || slot.running) continue;
    if (WaitIsOver(slot.handle.promise().wait, clock)) Resume(i);
  }
  --iterating_;
  Compact();
}

// Empties the slot before destroying the frame, since destructors of the frame's locals may call
// back in and grow slots_, leaving the reference dangling.
void RoutineScheduler::Kill(Slot& slot) {
  Routine::Handle h = slot.handle;
  slot.handle = {};
  slot.id = 0;
  ++dead_;
  h.destroy();
}

void RoutineScheduler::Compact() {
  if (dead_ == 0 || iterating_ > 0) return;
  std::erase_if(slots_, [](const Slot& s) { return !s.handle; });
  dead_ = 0;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (Slot& slot : slots_) {
    if (slot.id != handle.id || !slot.handle) continue;
    if (slot.running) {
      slot.stopRequested = true;
    } else {
      Kill(slot);
    }
    // Ids are unique, and Kill may have reallocated slots_, so the loop must not go on.
    break;
  }
  Compact();
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  if (!owner) return;
  // By index: destroying a frame runs its locals' destructors, which may start routines.
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (slot.owner != owner || !slot.handle) continue;
    if (slot.running) {
      slot.stopRequested = true;
    } else {
      Kill(slot);
    }
  }
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle) return false;
  for (const Slot& slot : slots_) {
    if (slot.id == handle.id && slot.handle) return !slot.stopRequested;
  }
  return false;
}

size_t RoutineScheduler::count() const {
  size_t n = 0;
  for (const Slot& slot : slots_) n += slot.handle && !slot.stopRequested ? 1 : 0;
  return n;
}

void RoutineScheduler::Clear() {
  for (Slot& slot : slots_) {
    if (slot.handle) slot.handle.destroy();
  }
  slots_.clear();
  dead_ = 0;
}

}  // namespace engine
