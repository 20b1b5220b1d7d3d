// RoutineScheduler: the world's running routines, each in a slot with its owner. A routine runs
// at once up to its first wait when started, then once a frame (Run, after Update) when its wait
// is over. Stopping one that is on the stack (it stops itself, or its owner is disabled from
// inside it) only marks it: it is destroyed when it next suspends, never while running.
// Slots of ended routines are dropped when no Run or resume is under way, so indices held by a
// loop stay valid while it walks them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Component;
struct FrameClock;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Takes the routine and runs it to its first wait; the returned handle tests false when it has
  // already finished there. The owner may be null (a routine nobody can stop but by handle).
  RoutineHandle Start(Routine routine, const Component* owner);
  void Stop(RoutineHandle handle);
  void StopOwnedBy(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t count() const;

  // Resumes every routine whose wait is over by `clock`.
  void Run(const FrameClock& clock);
  // Destroys every routine without resuming it (world teardown).
  void Clear();

 private:
  struct Slot {
    uint64_t id = 0;
    Routine::Handle handle;
    const Component* owner = nullptr;
    bool running = false;
    bool stopRequested = false;
  };

  void Resume(size_t index);
  void Kill(Slot& slot);
  void Compact();

  std::vector<Slot> slots_;
  uint64_t nextId_ = 0;
  int iterating_ = 0;
  size_t dead_ = 0;
};

}  // namespace engine
