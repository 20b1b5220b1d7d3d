// Converter: the start step, the delayed start of a run, the cutting cycle and the upgrade
// setters.
#include "game/production/converter.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/while_alive.h"
#include "engine/pool/object_pool.h"
#include "engine/pool/pooled_ref.h"
#include "engine/storage/save_file.h"
#include "engine/tween/tweens.h"
#include "game/core/game_manager.h"
#include "game/production/i_convertible_resource.h"
#include "game/production/inventory.h"
#include "game/production/resource.h"
#include "game/production/resource_database.h"

namespace woodyard {

// ---- start ----

void Converter::Start() {
  if (GameManager::instance) {
    saveKey_ =
        GameManager::instance->saveKeyPrefix + Inventory::kCarriedSaveWord + gameObject().name;
  }
  CaptureSceneDurations();
  conveyorAnimationHash = engine::Animator::StringToHash(conveyorAnimationName);
  RebuildWaits();

  Stacker* receive = receiveStacker.get();
  if (!receive) {
    engine::LogError("Converter " + gameObject().Path() + ": no receiving stacker; not running");
    return;
  }
  // Through a handle: the pile may outlive the converter.
  receive->OnItemAdded.Add(engine::WhileAlive<&Converter::StartConversion>(this), this);
  subscribed_ = receive;
  ReturnSavedWork();
  // Whether the pile reloaded its saved logs before or after this step, one of the two starts us.
  if (receive->StackedItemCount() > 0) StartConversion();
}

void Converter::OnEnable() {
  // A run cut short by a disable starts again once the converter is back.
  if (!hasStarted()) return;
  if (Stacker* receive = receiveStacker.get(); receive && receive->StackedItemCount() > 0)
    StartConversion();
}

void Converter::OnDisable() {
  // The cycle has just been stopped with the component; without this `converting` would stay
  // set and no later log would start a run again.
  pendingStart_.Kill();
  converting = false;
  SetConveyorRunning(false);
}

void Converter::Awake() {
  RegionSave::Join(*this);
}

void Converter::SetInWork(Resource* item) {
  inWork_ = engine::Ref<Resource>(item);
  unsaved_ = true;
}

void Converter::SaveChange() {
  unsaved_ = false;
  if (saveKey_.empty()) return;
  SaveItemsRecord(saveKey_, saveJson_, {&inWork_, 1});
}

void Converter::ReturnSavedWork() {
  std::optional<StackerSaveData> loaded = LoadStackerRecord(saveKey_);
  if (!loaded || loaded->StackerResources.empty()) return;
  const ResourceDatabase* database =
      GameManager::instance ? GameManager::instance->resourceDatabase.get() : nullptr;
  Stacker* receive = receiveStacker.get();
  if (!database || !receive) return;
  // What was on the conveyor when the game ended goes back where it came from (a log to the
  // receiving pile) or on to where it was going (a product to the giving pile).
  const std::string owner = "Converter " + gameObject().Path();
  for (const StackerResourceData& record : loaded->StackerResources) {
    Resource* item = SpawnSavedItem(record, *database, receive->transform(), {0, 0, 0},
                                    engine::Quat::Identity(), mbp_, owner);
    if (!item) continue;
    Stacker* give = giveStacker.get();
    Stacker* target = receive->Accepts(item->type) || !give ? receive : give;
    target->TryAddItem(item);
  }
  unsaved_ = true;
}

void Converter::OnDestroy() {
  RegionSave::Leave(*this);
  if (Stacker* receive = subscribed_.get()) receive->OnItemAdded.RemoveOwner(this);
  subscribed_.reset();
}

void Converter::StartConversion() {
  if (converting) return;
  if (!receiveStacker || !giveStacker) {
    engine::LogError("Converter " + gameObject().Path() +
                     ": receiving or giving stacker missing; not running");
    return;
  }
  converting = true;
  if (conversionCoroutine) StopRoutine(conversionCoroutine);
  pendingStart_.Kill();
  // Real time: a paused game still starts the run, only the cycle's waits stand still.
  pendingStart_ = engine::Tweens::DelayedCall(
                      kStartDelay,
                      engine::WhileAlive(this,
                                         [](Converter& converter) {
                                           converter.conversionCoroutine =
                                               converter.StartRoutine(converter.ConversionCycle());
                                         }),
                      /*realTime=*/true)
                      .SetLink(*this);
}

// ---- the cycle ----

engine::Routine Converter::ConversionCycle() {
  SetConveyorRunning(true);
  while (true) {
    Stacker* receive = receiveStacker.get();
    if (!receive || receive->StackedItemCount() == 0) break;

    // The log stays on its saved pile until the plank pile can take what it becomes.
    if (!GiveStackerHasRoom()) {
      engine::LogWarning("Converter " + gameObject().Path() + ": giving stacker is full; waiting");
      SetConveyorRunning(false);
      co_await engine::WaitUntil([this] { return GiveStackerHasRoom() || !receiveStacker; });
      SetConveyorRunning(true);
      continue;
    }

    Resource* taken = receive->TakeLastItem();
    if (!taken) break;
    SetInWork(taken);
    // The log while it is still in the life it had when it was taken.
    const engine::PooledRef<Resource> item(taken);
    engine::Transform& t = taken->transform();

    // The pile's placement jump may still be running: land it before the log changes hands.
    engine::Tweens::Kill(t, /*complete=*/true);
    engine::Transform* conveyor = receivePoint ? receivePoint->parent() : nullptr;
    t.SetParent(conveyor, /*worldPositionStays=*/true);
    PlayPuff(t.position());

    const engine::Vec3 receiveAt = receivePoint ? receivePoint->localPosition() : t.localPosition();
    engine::Tweens::LocalJump(t, receiveAt, jumPower, 1, jumpDuration).SetEase(jumpEase);
    engine::Tweens::LocalRotate(t, itemRotation, jumpDuration).SetEase(jumpEase);
    co_await engine::WaitSeconds(jumpDurationWait);

    if (Resource* log = item.get()) {
      const engine::Vec3 convertAt =
          convertPoint ? convertPoint->localPosition() : log->transform().localPosition();
      engine::Tweens::LocalMove(log->transform(), convertAt, conversionTime)
          .SetEase(conversionEase);
    }
    co_await engine::WaitSeconds(conversionTimeWait);

    // Something else sent the log back to the pool on the way: nothing to cut.
    if (!item) {
      SetInWork(nullptr);
      continue;
    }

    // Uncut at the saw while the plank pile is full; the log is not cut into a plank that would
    // have nowhere to go.
    if (!GiveStackerHasRoom()) {
      engine::LogWarning("Converter " + gameObject().Path() +
                         ": giving stacker is full; holding the log at the saw");
      SetConveyorRunning(false);
      co_await engine::WaitUntil([this, &item] { return GiveStackerHasRoom() || !item; });
      SetConveyorRunning(true);
    }
    Resource* log = item.get();
    if (!log) {
      SetInWork(nullptr);
      continue;
    }

    if (engine::ParticleEffect* saw = sawParticle.get()) saw->Play();
    Resource* product = nullptr;
    if (auto* convertible = dynamic_cast<IConvertibleResource*>(log))
      product = convertible->Convert();
    engine::Pool::Despawn(log->gameObject());
    SetInWork(product);

    if (product) {
      const engine::PooledRef<Resource> made(product);
      Stacker* give = giveStacker.get();
      // Only a product the pile will never take (a scene mismatch) waits here; the pile logs why.
      if (give && !give->CanAddItem(product)) {
        engine::LogError("Converter " + gameObject().Path() + ": giving stacker refuses '" +
                         product->gameObject().name + "'; holding it at the saw");
        SetConveyorRunning(false);
        co_await engine::WaitUntil([this, &made] {
          Resource* p = made.get();
          Stacker* g = giveStacker.get();
          return !p || (g && g->Accepts(p->type));
        });
        SetConveyorRunning(true);
      }
      if (Resource* p = made.get()) {
        if (Stacker* g = giveStacker.get()) g->TryAddItem(p);
      }
      SetInWork(nullptr);
    }

    co_await engine::WaitSeconds(conversionIntervalWait);
  }
  SetConveyorRunning(false);
  converting = false;
  co_await engine::NextFrame();
}

bool Converter::GiveStackerHasRoom() const {
  const Stacker* give = giveStacker.get();
  return give && !give->forcedRestriction && give->HasRoom();
}

void Converter::SetConveyorRunning(bool running) {
  if (engine::Animator* animator = conveyorAnimator.get())
    animator->SetBool(conveyorAnimationHash, running);
  if (engine::AudioSource* sound = converterWorkingSound.get()) {
    if (running) {
      sound->Play();
    } else {
      sound->Stop();
    }
  }
}

void Converter::PlayPuff(engine::Vec3 position) {
  if (!smallPuffParticlePrefab) return;
  engine::GameObject* puff =
      SpawnPooled(smallPuffParticlePrefab, position, engine::Quat::Identity(), nullptr);
  if (!puff) return;
  if (auto* particles = puff->GetComponentInChildren<engine::ParticleEffect>()) particles->Play();
  engine::Pool::Despawn(*puff, kPuffLifetime);
}

// ---- upgrades ----

void Converter::CaptureSceneDurations() {
  if (sceneDurationsCaptured_) return;
  sceneDurationsCaptured_ = true;
  sceneConversionInterval_ = conversionInterval;
  sceneConversionTime_ = conversionTime;
  sceneJumpDuration_ = jumpDuration;
}

void Converter::RebuildWaits() {
  conversionIntervalWait = engine::WaitSeconds(conversionInterval);
  conversionTimeWait = engine::WaitSeconds(conversionTime);
  jumpDurationWait = engine::WaitSeconds(jumpDuration);
}

void Converter::SetSpeed(float value) {
  if (!std::isfinite(value) || value <= 0) {
    engine::LogWarning("Converter " + gameObject().Path() + ": speed " + std::to_string(value) +
                       " refused; it must be above 0");
    return;
  }
  // Always from the scene's values, so applying the same level twice changes nothing.
  CaptureSceneDurations();
  conversionInterval = sceneConversionInterval_ / value;
  conversionTime = sceneConversionTime_ / value;
  jumpDuration = sceneJumpDuration_ / value;
  RebuildWaits();
}

void Converter::SetCapacity(float value) {
  Stacker* receive = receiveStacker.get();
  if (!receive) {
    engine::LogWarning("Converter " + gameObject().Path() + ": no receiving stacker to resize");
    return;
  }
  receive->SetCapacity(value);
}

}  // namespace woodyard
