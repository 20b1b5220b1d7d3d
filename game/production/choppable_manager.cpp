// ChoppableManager: the save routine and the flush.
#include "game/production/choppable_manager.h"

#include "engine/core/log.h"
#include "game/production/choppable.h"

namespace woodyard {

void ChoppableManager::Awake() {
  instance = this;
  RegionSave::Join(*this);
}

void ChoppableManager::OnDestroy() {
  RegionSave::Leave(*this);
}

void ChoppableManager::AddChoppableToSaveQueue(Choppable* choppable) {
  if (!choppable) return;
  for (const auto& queued : choppablesToSaveQueue) {
    if (queued == choppable) return;
  }
  choppablesToSaveQueue.emplace_back(choppable);
  if (saving_) return;
  saving_ = true;
  engine::RoutineHandle handle = StartRoutine(SaveRoutine());
  // An inactive manager starts nothing; the unit waits for the next start or the flush.
  if (!handle) saving_ = false;
  // The routine may already have ended in its first step.
  choppableSaveCor = saving_ ? handle : engine::RoutineHandle{};
}

engine::Routine ChoppableManager::SaveRoutine() {
  for (;;) {
    if (choppablesToSaveQueue.empty()) {
      choppableSaveCor = {};
      saving_ = false;
      co_return;
    }
    engine::Ref<Choppable> next = choppablesToSaveQueue.front();
    choppablesToSaveQueue.pop_front();
    // A unit gone meanwhile has nothing to write and costs no wait.
    Choppable* unit = next.get();
    if (!unit) continue;
    unit->SaveData();
    if (perFrameSave) {
      co_await engine::NextFrame();
    } else {
      co_await engine::WaitSeconds(intervalSave);
    }
  }
}

void ChoppableManager::FlushSaveQueue() {
  if (choppableSaveCor) StopRoutine(choppableSaveCor);
  choppableSaveCor = {};
  saving_ = false;
  while (!choppablesToSaveQueue.empty()) {
    engine::Ref<Choppable> next = choppablesToSaveQueue.front();
    choppablesToSaveQueue.pop_front();
    if (Choppable* unit = next.get()) unit->SaveData();
  }
}

void ChoppableManager::OnDisable() {
  // Disabling stops the routine; what is queued stays for the next add or the flush.
  choppableSaveCor = {};
  saving_ = false;
}

void ChoppableManager::OnApplicationPause(bool paused) {
  // A paused mobile app may be killed without ever hearing of quitting.
  if (paused) {
    FlushSaveQueue();
    RegionSave::CommitNow();
  }
}

void ChoppableManager::OnApplicationQuit() {
  FlushSaveQueue();
  RegionSave::CommitNow();
}

}  // namespace woodyard
