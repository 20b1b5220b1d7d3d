// ChoppableManager: the scene's save queue for trees and stones. A unit is queued when one of its
// dropped logs settles or is taken by the vacuum; the queue writes one unit per frame (or one per
// `intervalSave` seconds) so a burst of landings costs no frame more than one write, and whatever
// is still queued is written at once when the application pauses or quits. It is a store of
// the region (RegionSave): when the region commits (a unit's own write is one reason, in a game
// that batches its saves) or its scene unloads, every queued unit is written with it, so an item
// that left a unit is never saved both on the ground and in the store that took it.
#pragma once

#include <deque>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/region_save.h"

namespace woodyard {

class Choppable;

class ChoppableManager : public engine::Component, public SavedStore {
 public:
  // Set in the creation step; the last manager created wins.
  static inline engine::Ref<ChoppableManager> instance;

  std::deque<engine::Ref<Choppable>> choppablesToSaveQueue;  // each unit at most once
  engine::RoutineHandle choppableSaveCor;                    // none while idle
  bool perFrameSave = true;
  float intervalSave = 0.1f;  // seconds of game time, when perFrameSave is off

  // Queues a tree or stone for saving; one that is still waiting in the queue is not added twice.
  // The first write happens at once when the queue was idle.
  void AddChoppableToSaveQueue(Choppable* choppable);
  // Stops the routine and writes every queued unit, in queue order.
  void FlushSaveQueue();

  int QueuedCount() const { return static_cast<int>(choppablesToSaveQueue.size()); }
  bool IsSaving() const { return saving_; }

  bool HasUnsavedChange() const override { return !choppablesToSaveQueue.empty(); }
  void SaveChange() override { FlushSaveQueue(); }

  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  engine::Routine SaveRoutine();

  // Set before the routine starts: its first write runs inside StartRoutine, and the handle is
  // not known until it returns.
  bool saving_ = false;
};

}  // namespace woodyard
