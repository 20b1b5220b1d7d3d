// Inventory: the carried column (add, peek, take, the carry pose) and the money collection.
#include "game/production/inventory.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/pool/object_pool.h"
#include "engine/pool/pooled_ref.h"
#include "engine/render/particle_effect.h"
#include "engine/storage/save_file.h"
#include "engine/tween/tweens.h"
#include "game/core/game_manager.h"
#include "game/core/haptic_feedback_manager.h"
#include "game/core/sound_manager.h"
#include "game/production/resource_database.h"
#include "game/progression/currency_manager.h"
#include "game/progression/task_manager.h"
#include "game/progression/tutorial_manager.h"

namespace woodyard {
namespace {

// Spawns a pooled effect, plays it and hands it back to the pool after `lifetime(particles)`.
template <class Lifetime>
void PlayPooledEffect(const engine::TemplateRef& effect, engine::Vec3 position, Lifetime lifetime) {
  if (!effect) return;
  engine::GameObject* object = SpawnPooled(effect, position, engine::Quat::Identity(), nullptr);
  if (!object) return;
  auto* particles = object->GetComponentInChildren<engine::ParticleEffect>();
  if (!particles) {
    engine::Pool::Despawn(*object);
    return;
  }
  particles->Play();
  engine::Pool::Despawn(*object, lifetime(*particles));
}

}  // namespace

void Inventory::Start() {
  if (engine::Animator* animator = characterAnimator.get()) {
    carryLayerIndex = animator->GetLayerIndex(carryLayerName);
    if (carryLayerIndex < 0) {
      engine::LogWarning("Inventory " + gameObject().Path() + ": the animator has no layer '" +
                         carryLayerName + "'");
    }
  }
  if (GameManager::instance) {
    saveKey_ = GameManager::instance->saveKeyPrefix + kCarriedSaveWord + gameObject().name;
  }
  LoadCarried();
}

void Inventory::Awake() {
  RegionSave::Join(*this);
}

void Inventory::OnDestroy() {
  RegionSave::Leave(*this);
}

void Inventory::OnApplicationPause(bool paused) {
  if (paused && unsaved_) RegionSave::CommitNow();
}

void Inventory::OnApplicationQuit() {
  if (unsaved_) RegionSave::CommitNow();
}

void Inventory::SaveChange() {
  unsaved_ = false;
  if (saveKey_.empty()) return;
  SaveItemsRecord(saveKey_, saveJson_, items);
}

void Inventory::LoadCarried() {
  std::optional<StackerSaveData> loaded = LoadStackerRecord(saveKey_);
  if (!loaded || loaded->StackerResources.empty()) return;
  const ResourceDatabase* database =
      GameManager::instance ? GameManager::instance->resourceDatabase.get() : nullptr;
  if (!database) {
    engine::LogError("Inventory " + gameObject().Path() + ": no resource database, " +
                     std::to_string(loaded->StackerResources.size()) + " carried items not loaded");
    return;
  }
  std::vector<StackerResourceData>& records = loaded->StackerResources;
  // A corrupt or runaway record must not flood the scene.
  if (records.size() > static_cast<size_t>(Stacker::kMaxLoadedItems))
    records.resize(Stacker::kMaxLoadedItems);
  const engine::Quat rotation = engine::Quat::Euler(stackItemRotation);
  const std::string owner = "Inventory " + gameObject().Path();
  for (const StackerResourceData& record : records) {
    Resource* item = SpawnSavedItem(record, *database, StackParent(), SlotPosition(ItemCount()),
                                    rotation, mbp_, owner);
    if (item) items.emplace_back(item);
  }
  // The carry pose, without the tutorial hook: nothing was picked up.
  engine::Animator* animator = characterAnimator.get();
  if (animator && carryLayerIndex >= 0) {
    animator->SetLayerWeight(carryLayerIndex, ItemCount() > 0 ? 1.0f : 0.0f);
  }
}

// ---- layout ----

engine::Vec3 Inventory::SlotPosition(int index) const {
  // A zero or negative layer size would divide by zero; such a column steps every item.
  const int64_t perLevel = static_cast<int64_t>(std::max(stackSize.x, 1)) *
                           static_cast<int64_t>(std::max(stackSize.y, 1));
  const int64_t i = std::max(index, 0);
  return {stackOffset.x, stackOffset.y + stackGaps.y * static_cast<float>(i / perLevel),
          stackOffset.z};
}

int Inventory::IndexOf(const Resource* item) const {
  if (!item) return -1;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == item) return static_cast<int>(i);
  }
  return -1;
}

engine::Transform& Inventory::StackParent() {
  if (engine::Transform* point = stackPoint.get()) return *point;
  return transform();
}

// ---- adding ----

void Inventory::AddItem(Resource* item) {
  if (!item) {
    engine::LogWarning("Inventory " + gameObject().Path() + ": no item to add");
    return;
  }
  // One item in two slots would be handed out twice.
  if (IndexOf(item) >= 0) {
    engine::LogWarning("Inventory " + gameObject().Path() + ": '" + item->gameObject().name +
                       "' is already carried");
    return;
  }
  items.emplace_back(item);
  unsaved_ = true;
  InventoryUpdated();

  engine::Transform& t = item->transform();
  const bool wasSpawned = engine::Pool::IsSpawned(item->gameObject());
  // The store it came from may still be moving it (a stacker's placement jump in the air): let
  // those tweens land in their own parent's space before the item changes parent, or their end
  // values would be applied under the carry point.
  engine::Tweens::Kill(t, /*complete=*/true);
  if (!item->IsAlive() || IndexOf(item) < 0) return;  // a landing callback took it away
  if (wasSpawned && !engine::Pool::IsSpawned(item->gameObject())) {
    // A landing callback sent it back to the pool: it is nobody's item any more.
    engine::LogWarning("Inventory " + gameObject().Path() + ": '" + item->gameObject().name +
                       "' left for the pool before it was carried");
    items.erase(items.begin() + IndexOf(item));
    InventoryUpdated();
    return;
  }
  t.SetParent(&StackParent(), /*worldPositionStays=*/true);
  const engine::Vec3 target = SlotPosition(IndexOf(item));

  engine::Tweens::LocalRotate(t, stackItemRotation, kRotateDuration);
  engine::Tweens::LocalJump(t, target, jumpPower, 1, jumpDuration)
      .SetEase(ease)
      .SetDelay(0)
      .OnComplete(
          [self = engine::Ref<Inventory>(this), landed = engine::PooledRef<Resource>(item)] {
            Inventory* inventory = self.get();
            Resource* it = landed.get();
            if (inventory && it) inventory->OnItemLanded(*it);
          });
}

void Inventory::OnItemLanded(Resource& item) {
  // Handed on while in the air: the new store places it and plays its own effect.
  const int index = IndexOf(&item);
  if (index < 0) return;
  // The slot of its index now, which is lower than at the start when an item below it left.
  item.transform().SetLocalPosition(SlotPosition(index));
  PlayPooledEffect(itemPlaceParticleEffect, item.transform().position(),
                   [](const engine::ParticleEffect& p) { return p.mainDuration; });
  if (itemCollectAudio)
    SoundManager::PlaySfx(itemCollectAudio, 1, engine::Random::Range(0.95f, 1.0f));
  if (vibrateOnItemCollect) HapticFeedbackManager::TapPopVibrate();
}

// ---- peeking and taking ----

Resource* Inventory::PeekLastItem() const {
  return items.empty() ? nullptr : items.back().get();
}

Resource* Inventory::PeekItemAtIndex(int index) const {
  if (index < 0 || index >= ItemCount()) return nullptr;
  return items[static_cast<size_t>(index)].get();
}

Resource* Inventory::TakeLastItem() {
  if (items.empty()) return nullptr;
  Resource* item = items.back().get();
  items.pop_back();
  unsaved_ = true;
  InventoryUpdated();
  return item;
}

Resource* Inventory::TakeItemAtIndex(int index) {
  if (index < 0 || index >= ItemCount()) return nullptr;
  Resource* item = items[static_cast<size_t>(index)].get();
  items.erase(items.begin() + index);
  unsaved_ = true;
  for (int i = index; i < ItemCount(); ++i) {
    Resource* above = items[static_cast<size_t>(i)].get();
    if (!above) continue;
    engine::Transform& t = above->transform();
    // A jump still in the air would carry it back to its old slot; it lands now, then moves down.
    engine::Tweens::Kill(t, /*complete=*/true);
    if (IndexOf(above) != i) continue;
    t.SetLocalPosition(SlotPosition(i));
  }
  InventoryUpdated();
  return item;
}

void Inventory::InventoryUpdated() {
  TutorialManager::CompleteStep(kTutorialStep);
  engine::Animator* animator = characterAnimator.get();
  if (animator && carryLayerIndex >= 0) {
    animator->SetLayerWeight(carryLayerIndex, ItemCount() > 0 ? 1.0f : 0.0f);
  }
}

float Inventory::CarryLayerWeight() const {
  const engine::Animator* animator = characterAnimator.get();
  if (!animator || carryLayerIndex < 0) return 0;
  return animator->GetLayerWeight(carryLayerIndex);
}

void Inventory::SetCapacity(float value) {
  engine::Log("Capacity Set " + gameObject().Path());
  if (!std::isfinite(value)) {
    engine::LogWarning("Inventory " + gameObject().Path() + ": capacity " + std::to_string(value) +
                       " ignored");
    return;
  }
  maxItems = engine::TruncateToInt(value);
}

// ---- money ----

void Inventory::CollectMoney(Stacker* moneyStack) {
  if (!canCollectMoney) return;
  if (!moneyStack) {
    engine::LogWarning("Inventory " + gameObject().Path() + ": no money pile to collect");
    return;
  }
  StartRoutine(CollectMoneyRoutine(engine::Ref<Stacker>(moneyStack)));
}

engine::Routine Inventory::CollectMoneyRoutine(engine::Ref<Stacker> moneyStack) {
  int k = 1;
  int total = 0;
  if (!moneyCollectPoint) {
    engine::LogWarning("Inventory " + gameObject().Path() +
                       ": no money collect point; money flies to the carrier");
  }
  engine::Transform& collectPoint = moneyCollectPoint ? *moneyCollectPoint.get() : transform();
  while (moneyStack && moneyStack->PlacedItemCount() > 0) {
    Resource* item = moneyStack->TakeLastItem();
    if (!item) break;
    const bool last = moneyStack->StackedItemCount() == 0;
    engine::Transform& t = item->transform();
    const bool wasSpawned = engine::Pool::IsSpawned(item->gameObject());
    // The pile's placement jump may still be in the air: it lands in the pile's space first.
    engine::Tweens::Kill(t, /*complete=*/true);
    if (!item->IsAlive() || (wasSpawned && !engine::Pool::IsSpawned(item->gameObject()))) continue;
    t.SetParent(&collectPoint, /*worldPositionStays=*/true);

    const float delay =
        std::clamp(static_cast<float>(k) * kMoneyDelayStep, kMoneyMinDelay, kMoneyMaxDelay);
    const int value = item->value;
    // Out of the pile's record from now on: the saved cash counts it until it lands.
    CurrencyManager::AddIncoming(value);
    // What the last landing needs is copied: the bundle pays even if the collector is gone.
    engine::TransformRef effectPoint(&collectPoint);
    engine::TemplateRef effect = moneyCollectEffect;
    engine::AudioClipRef audio = moneyCollectAudio;
    engine::Tweens::LocalJump(t, {0, 0, 0}, jumpPower, 1, jumpDuration)
        .SetEase(ease)
        .SetDelay(delay)
        .OnComplete(
            [landed = engine::PooledRef<Resource>(item), value, last, effectPoint, effect, audio] {
              Resource* money = landed.get();
              // Pays once, for this life of the bundle only.
              if (!money) return;
              CurrencyManager::LandIncoming(value);
              engine::Pool::Despawn(money->gameObject());
              if (!last) return;
              if (engine::Transform* point = effectPoint.get()) {
                PlayPooledEffect(effect, point->position(), [](const engine::ParticleEffect& p) {
                  return p.mainDuration + kMoneyEffectExtraSeconds;
                });
              }
              if (audio) SoundManager::PlaySfx(audio, 1, 1);
              HapticFeedbackManager::TapPeekVibrate();
            });
    ++k;
    total = SaturatingAdd(total, value);
  }
  if (TaskManager* tasks = TaskManager::instance.get()) tasks->OnEarnCash(total);
  co_await engine::NextFrame();
}

}  // namespace woodyard
