// VacuumController: detection, the pull, capture and hand-over, and the batched task report.
#include "game/production/vacuum_controller.h"

#include <algorithm>
#include <span>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/device/vibration.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/pool/object_pool.h"
#include "game/core/settings_panel.h"
#include "game/core/sound_manager.h"
#include "game/production/choppable.h"
#include "game/production/choppable_manager.h"
#include "game/production/choppable_resource.h"
#include "game/production/resource.h"
#include "game/production/stacker.h"
#include "game/progression/task_manager.h"

namespace woodyard {

// Runs the vacuum as a pipeline inside Update: Detect adds items to detectedResources, the loop
// pulls them to the nozzle, Capture hides and queues those that arrive, and HandCapturedToStack
// moves the queue onto the stack. An item keeps its entry in detectedResources until it is handed
// over, released or found gone, so the size of that list also serves as the number of stack places
// already spoken for. Queue and hand-over belong to the same frame, which leaves resourcesToRemove
// empty between updates.
void VacuumController::Activate() {
  TractorTool::Activate();
  if (engine::ParticleEffect* wind = vacuumWindParticles.get()) wind->Play();
}

void VacuumController::Deactivate(bool disableVisual) {
  TractorTool::Deactivate(disableVisual);
  if (engine::ParticleEffect* wind = vacuumWindParticles.get()) wind->Stop();
}

void VacuumController::EnableSuperTool(bool enable) {
  superVacuumEnabled = enable;
  ShowObject(simpleToolModel, !enable);
  ShowObject(superToolModel, enable);
}

bool VacuumController::IsDetected(const Resource* item) const {
  return std::any_of(detectedResources.begin(), detectedResources.end(),
                     [item](const auto& r) { return r.get() == item; });
}

bool VacuumController::StackCanTake(const Resource& item, int pending) const {
  const Stacker* target = stack.get();
  return target && target->Accepts(item.type, pending);
}

void VacuumController::Detect(engine::Vec3 centre, float radius) {
  const int found = engine::Physics::OverlapSphere(
      centre, radius, std::span<engine::Collider*>(collidersBuffer), vacuumableLayerMask);
  for (int i = 0; i < found; ++i) {
    engine::Collider* col = collidersBuffer[i];
    if (!col) continue;
    Resource* item = col->gameObject().GetComponent<Resource>();
    // An item can turn up again through a second collider or on a later frame; skipping it here
    // keeps detectedResources a set.
    if (!item || IsDetected(item)) continue;
    // The count grows as this loop adds items. With three already on their way, a fourth is taken
    // up only if the stack would still accept it after those three.
    if (!StackCanTake(*item, DetectedCount())) continue;
    detectedResources.emplace_back(item);
  }
}

void VacuumController::Update() {
  if (!isActive) return;
  const float dt = engine::Time::deltaTime();
  const float radius = CurrentRadius();
  engine::Transform* nozzle = suckPoint.get();
  if (!nozzle) return;

  // The centre lies one radius ahead, so the sphere's rear touches the nozzle: a radius of 2
  // reaches from 0 to 4 units along the forward axis.
  const engine::Vec3 centre = nozzle->position() + nozzle->forward() * radius;
  if (engine::Transform* point = suckColliderPoint.get()) point->SetPosition(centre);
  suckParticleTimer += dt;
  Detect(centre, radius);

  const engine::Vec3 target = nozzle->position();
  std::vector<size_t> released;
  for (size_t i = 0; i < detectedResources.size(); ++i) {
    Resource* item = detectedResources[i].get();
    // Gone, or back in the pool and handed out again: not the item that was found.
    if (!item) {
      released.push_back(i);
      continue;
    }
    if (!item->gameObject().activeInHierarchy()) continue;
    engine::Transform& t = item->transform();
    t.SetPosition(engine::Vec3::MoveTowards(t.position(), target, vacuumSpeed * dt));
    t.SetLocalScale(
        engine::Vec3::MoveTowards(t.localScale(), resourceSuckScale, resourceScaleSpeed * dt));
    // Measured after the move. At speed 10 and a 0.02 s frame the step is 0.2 units, so an item
    // 0.25 away ends 0.05 away and is captured in this frame.
    if (engine::Vec3::Distance(t.position(), target) >= kCaptureDistance) continue;
    // Pending here means captured in this frame but not yet on the stack; the stack's own count
    // does not include those until the hand-over below.
    if (!StackCanTake(*item, static_cast<int>(resourcesToRemove.size()))) {
      // The stack filled up while the item was on its way.
      Release(*item);
      released.push_back(i);
      continue;
    }
    Capture(*item);
  }
  // The indices were gathered in rising order and are erased from the back, because erasing index
  // 2 first would shift the item at index 5 to index 4.
  for (auto it = released.rbegin(); it != released.rend(); ++it) {
    detectedResources.erase(detectedResources.begin() + static_cast<std::ptrdiff_t>(*it));
  }

  if (!resourcesToRemove.empty()) HandCapturedToStack();

  vacuumCountUpdateTimer += dt;
  // The interval restarts from zero and the overshoot is dropped: with 0.2 s frames and a 0.5 s
  // interval, a report goes out at 0.6 s. A report is made even when the count is 0.
  if (vacuumCountUpdateTimer >= vacuumCountUpdateInterval) {
    if (TaskManager* tasks = TaskManager::instance.get()) tasks->OnVacuumWood(vacuumedItemsCount);
    vacuumCountUpdateTimer = 0;
    vacuumedItemsCount = 0;
  }
}

// Hides and queues the item without touching detectedResources, since Update is still walking that
// list by index. The particle burst is limited by its interval, while the sound plays for each
// capture.
void VacuumController::Capture(Resource& item) {
  item.gameObject().SetActive(false);
  resourcesToRemove.emplace_back(&item);
  if (suckParticleTimer >= suckParticlePlayInterval) {
    suckParticleTimer = 0;
    if (engine::ParticleEffect* burst = suckParticle.get()) burst->Play();
  }
  SoundManager::PlaySfx(suckSound, 1.0f, engine::Random::Range(kMinSuckPitch, kMaxSuckPitch));
  if (SettingsPanel::IsVibrationOn()) engine::Vibration::VibratePop();
}

// Undoes the shrinking and the hiding. Taking the item out of detectedResources is left to the
// caller: Update notes its index, and the hand-over has erased it beforehand.
void VacuumController::Release(Resource& item) {
  item.transform().SetLocalScale(engine::Vec3::One());
  item.gameObject().SetActive(true);
  item.SetPhysicsHeld(/*colliderEnabled=*/true, /*kinematic=*/false);
}

void VacuumController::HandCapturedToStack() {
  int captured = 0;
  for (const auto& entry : resourcesToRemove) {
    Resource* item = entry.get();
    if (!item) continue;
    for (size_t i = 0; i < detectedResources.size(); ++i) {
      if (detectedResources[i].get() == item) {
        detectedResources.erase(detectedResources.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    if (item->rb) item->rb->isKinematic = true;

    Stacker* target = stack.get();
    const int before = target ? target->StackedItemCount() : 0;
    if (target) target->TryAddItem(item);
    // Acceptance is read from the stack's count: 4 before and 5 after means the item was taken, an
    // unchanged count means it was refused.
    if (!target || target->StackedItemCount() == before) {
      // Refused after all: it goes back on the ground, still its unit's drop.
      Release(*item);
      continue;
    }
    ++captured;
    if (auto* log = dynamic_cast<ChoppableResource*>(item)) {
      if (Choppable* parent = log->parentChoppable.get()) {
        auto& listed = parent->spawnedResources;
        auto it =
            std::find_if(listed.begin(), listed.end(), [log](const auto& r) { return r == log; });
        // Once stacked, a log no longer counts among its parent's drops. The parent is queued for
        // saving only when its list really changed; a refused item never gets this far and stays
        // listed.
        if (it != listed.end()) {
          listed.erase(it);
          if (ChoppableManager* manager = ChoppableManager::instance.get()) {
            manager->AddChoppableToSaveQueue(parent);
          }
        }
      }
    }
  }
  vacuumedItemsCount += captured;
  resourcesToRemove.clear();
}

}  // namespace woodyard
