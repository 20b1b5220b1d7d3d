// Tutorial markers and the hand pointer.
#include "game/progression/tutorial_markers.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/production/choppable.h"
#include "game/production/resource.h"
#include "game/progression/tutorial_manager.h"

namespace woodyard {
namespace {

// Polls the scene on a timer to steer two tutorial markers, and flips the hand's sprite on a timer
// of its own. A marker starts its routine in OnEnable if its step is current, sleeps one interval,
// then scans its targets, glides to the nearest and sleeps again until enough are done and it
// calls NextTutorial. The step is read from TutorialManager::instance again just before it is
// ended, since it can change between checks. routine_ is the link between the callbacks and the
// running routine, and is emptied when that routine is stopped or finishes.
constexpr float kMarkerMoveSeconds = 0.5f;

// False without a manager too, so code that has just seen true may dereference the instance.
bool AtStep(int step) {
  TutorialManager* t = TutorialManager::instance.get();
  return t && t->isTutorial() && t->tutorialIndex == step;
}

void MoveMarker(engine::Component& marker, engine::Vec3 to) {
  engine::Tweens::Move(marker.transform(), to, kMarkerMoveSeconds).SetLink(marker);
}

}  // namespace

// ---- trees ----

void TreeChopTutorial::OnEnable() {
  wait_ = checkInterval;
  // The step is tested once, here: a marker enabled before its step is current stays idle until it
  // is enabled again.
  if (AtStep(kStep)) routine_ = StartRoutine(CheckRoutine());
}

void TreeChopTutorial::OnDisable() {
  if (routine_) StopRoutine(routine_);
  routine_ = {};
}

engine::Routine TreeChopTutorial::CheckRoutine() {
  co_await engine::WaitSeconds(wait_);
  while (true) {
    const engine::Transform* from = tractor.get();
    // Recounted from zero on each pass, so a felled tree counts once however many checks see it. A
    // tree whose reference no longer resolves is not counted.
    int felled = 0;
    Choppable* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const engine::Ref<Choppable>& ref : tutorialTrees) {
      Choppable* tree = ref.get();
      if (!tree) continue;
      if (tree->health <= 0) {
        if (++felled == kFelledTrees && AtStep(kStep)) {
          // Emptied before NextTutorial: should that call get this marker disabled, OnDisable
          // finds no handle and does not stop the routine it is being called from.
          routine_ = {};
          TutorialManager::instance->NextTutorial();
          co_return;
        }
        continue;
      }
      // Without a tractor the felled trees are still counted; only the marker stays put.
      if (!from) continue;
      const float d = engine::Vec3::Distance(from->position(), tree->transform().position());
      if (d < nearestDistance) {
        nearest = tree;
        nearestDistance = d;
      }
    }
    if (nearest) MoveMarker(*this, nearest->transform().position());
    co_await engine::WaitSeconds(wait_);
  }
}

// ---- logs ----

const std::vector<engine::Ref<Resource>>* VacuumLogsTutorial::tutorialResources() const {
  TutorialManager* t = TutorialManager::instance.get();
  return t ? &t->tutorialResources : nullptr;
}

void VacuumLogsTutorial::OnEnable() {
  wait_ = checkInterval;
  if (AtStep(kStep)) routine_ = StartRoutine(CheckRoutine());
}

void VacuumLogsTutorial::OnDisable() {
  if (routine_) StopRoutine(routine_);
  routine_ = {};
}

bool VacuumLogsTutorial::Counted(const Resource* item) const {
  for (const engine::Ref<Resource>& r : counted_)
    if (r.get() == item) return true;
  return false;
}

engine::Routine VacuumLogsTutorial::CheckRoutine() {
  // Enabling the marker again starts the count afresh; items still lying in a stack are then
  // counted again by the first scan.
  startCount = 0;
  counted_.clear();
  co_await engine::WaitSeconds(wait_);
  while (true) {
    const engine::Transform* from = tractor.get();
    Resource* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    const std::vector<engine::Ref<Resource>>* items = tutorialResources();
    const size_t count = items ? items->size() : 0;
    for (size_t i = 0; i < count; ++i) {
      // Tested before each item, so the sixth counted item ends the step at the next turn of the
      // loop. If it is the last in the list, that turn comes one interval later, at i = 0.
      if (startCount >= kStackedItems && AtStep(kStep)) {
        routine_ = {};
        TutorialManager::instance->NextTutorial();
        co_return;
      }
      Resource* item = (*items)[i].get();
      if (!item) continue;
      const engine::Collider* col = item->col.get();
      // An item without a collider is treated as loose and can still attract the marker.
      if (col && !col->enabled()) {
        if (!Counted(item)) {
          counted_.emplace_back(item);
          ++startCount;
        }
        continue;
      }
      if (!from) continue;
      const float d = engine::Vec3::Distance(from->position(), item->transform().position());
      if (d < nearestDistance) {
        nearest = item;
        nearestDistance = d;
      }
    }
    if (nearest) {
      engine::Log(kClosestLog);
      MoveMarker(*this, nearest->transform().position());
    }
    co_await engine::WaitSeconds(wait_);
  }
}

// ---- hand ----

void TutHand::Awake() {
  handImage = GetComponent<engine::Image>();
}

void TutHand::OnEnable() {
  // Stops a leftover routine first, so two of them never swap the sprites against each other.
  if (routine_) StopRoutine(routine_);
  routine_ = StartRoutine(Animate());
}

void TutHand::OnDisable() {
  if (routine_) StopRoutine(routine_);
  routine_ = {};
}

engine::Routine TutHand::Animate() {
  while (true) {
    if (engine::Image* image = handImage.get()) image->sprite = handSprite;
    co_await engine::WaitSeconds(kFrameSeconds);
    if (engine::Image* image = handImage.get()) image->sprite = handSprite2;
    co_await engine::WaitSeconds(kFrameSeconds);
  }
}

}  // namespace woodyard
