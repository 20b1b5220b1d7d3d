// Choppable: damage and hit feedback, stages and batches, felling, reset, and the saved record.
#include "game/production/choppable.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "engine/assets/assets.h"
#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/while_alive.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/pool/object_pool.h"
#include "engine/render/particle_effect.h"
#include "engine/storage/record_fields.h"
#include "engine/storage/save_file.h"
#include "engine/tween/tweens.h"
#include "game/core/haptic_feedback_manager.h"
#include "game/core/sound_manager.h"
#include "game/production/choppable_resource.h"
#include "game/production/money_resource.h"
#include "game/production/resource.h"
#include "game/progression/currency_manager.h"
#include "game/progression/task_manager.h"
#include "game/progression/tutorial_manager.h"
#include "game/ui/panel_manager.h"

namespace woodyard {
namespace {

// Item kind of each template as last seen on a spawned item.
std::map<std::string, ResourceType>& SeenTemplateTypes() {
  // Built on the first call, so the map does not depend on the order in which static objects are
  // initialized.
  static std::map<std::string, ResourceType> types;
  return types;
}

[[maybe_unused]] const int kResetSeenTypes =
    engine::ProcessReset::Register("ChoppableTemplateTypes", [] { SeenTemplateTypes().clear(); });

// The item kind a template's Resource carries, read from the template file when no item of it
// has been spawned yet; None when neither tells.
ResourceType TemplateItemType(const engine::TemplateRef& prefab) {
  if (!prefab) return ResourceType::None;
  auto& seen = SeenTemplateTypes();
  // SpawnItem fills this map, so once an item of the template has been spawned its file is not
  // read again. A type found in the file below is returned but not stored.
  if (auto it = seen.find(prefab.path()); it != seen.end()) return it->second;
  std::string error;
  auto document = engine::Assets::LoadJson(prefab.path(), error);
  if (!document || !document->is_object()) return ResourceType::None;
  auto components = document->find("components");
  if (components == document->end() || !components->is_array()) return ResourceType::None;
  auto& registry = engine::ComponentRegistry::Get();
  const engine::ComponentTypeInfo* resourceInfo = registry.Find(std::type_index(typeid(Resource)));
  if (!resourceInfo) return ResourceType::None;
  // The first component whose registered type derives from Resource decides the answer. Entries
  // without a string type and types unknown to the registry are passed over.
  for (const auto& component : *components) {
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
      continue;
    }
    const engine::ComponentTypeInfo* info = registry.Find(component["type"].get<std::string>());
    if (!info || !info->InheritsFrom(*resourceInfo)) continue;
    // Stays None when the component has no resourceType entry or when its value does not load.
    ResourceType type = ResourceType::None;
    if (auto value = component.find("resourceType"); value != component.end()) {
      engine::LoadContext context(nullptr, nullptr, prefab.path());
      std::string ignored;
      if (!engine::FieldCodec<ResourceType>::Load(type, *value, context, ignored)) {
        type = ResourceType::None;
      }
    }
    return type;
  }
  return ResourceType::None;
}

bool Finite(engine::Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(engine::Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A pooled item keeps its body's last motion into its next life; a drop starts from rest.
void StopMotion(engine::Rigidbody& body) {
  body.SetVelocity({});
  body.SetAngularVelocity({});
}

// The range is tested on a floating-point product first, and the integer product is returned only
// when it fits. For example 3 * 50 * 4 gives 600, while 100000 * 100000 * 1 is capped at INT_MAX.
int SaturatingProduct(int64_t a, int64_t b, int64_t c) {
  const long double product = static_cast<long double>(a) * b * c;
  if (product > INT_MAX) return INT_MAX;
  if (product < INT_MIN) return INT_MIN;
  return static_cast<int>(a * b * c);
}

}  // namespace

// ---- save records ----

void to_json(nlohmann::json& j, const ChoppableResourceSaveData& d) {
  j = nlohmann::json{
      {"position", {{"x", d.position.x}, {"y", d.position.y}, {"z", d.position.z}}},
      {"rotation",
       {{"x", d.rotation.x}, {"y", d.rotation.y}, {"z", d.rotation.z}, {"w", d.rotation.w}}}};
}

void from_json(const nlohmann::json& j, ChoppableResourceSaveData& d) {
  // A missing "position" or "rotation" throws here, unlike a missing item list in the unit's own
  // record, which reads as empty.
  const nlohmann::json& p = j.at("position");
  d.position = {engine::RecordFloat(p, "x"), engine::RecordFloat(p, "y"),
                engine::RecordFloat(p, "z")};
  const nlohmann::json& r = j.at("rotation");
  d.rotation = {engine::RecordFloat(r, "x"), engine::RecordFloat(r, "y"),
                engine::RecordFloat(r, "z"), engine::RecordFloat(r, "w")};
}

void to_json(nlohmann::json& j, const ChoppableSaveData& d) {
  j = nlohmann::json{{"health", d.health},
                     {"currentVisualLevel", d.currentVisualLevel},
                     {"spawnedResourcesSaveData", d.spawnedResourcesSaveData}};
}

void from_json(const nlohmann::json& j, ChoppableSaveData& d) {
  // Both are bounded again by LoadData, which logs what it changes.
  d.health = engine::RecordFloat(j, "health");
  d.currentVisualLevel = engine::RecordClampedInt(j, "currentVisualLevel");
  d.spawnedResourcesSaveData =
      j.value("spawnedResourcesSaveData", std::vector<ChoppableResourceSaveData>());
}

// ---- stages ----

int Choppable::StageFor(float health, float maxHealth, int stageCount) {
  // Splits the lost share of health into equal segments. With 4 stages and a maximum of 100,
  // health 100 gives stage 0, health 70 gives 0.3 / 0.25 = 1.2 and so stage 1, and health 0 gives
  // 4, which is held at stage 3. A maximum of 0 makes the quotient infinite or not a number and
  // yields stage 0.
  if (stageCount <= 0) return 0;
  const float segment = 1.0f / static_cast<float>(stageCount);
  const float quotient = (1.0f - health / maxHealth) / segment;
  if (!std::isfinite(quotient)) return 0;
  // Held in range before the conversion, which is undefined outside the int range.
  const float held = std::clamp(std::floor(quotient), 0.0f, static_cast<float>(stageCount - 1));
  return static_cast<int>(held);
}

// An index outside the list is ignored, so callers may pass stage 0 even for a unit without stage
// objects.
void Choppable::ShowStage(int index, bool shown) {
  if (index < 0 || index >= StageCount()) return;
  if (engine::GameObject* stage = visualLevels[index].get()) stage->SetActive(shown);
}

void Choppable::UpdateVisuals(bool spawnResource) {
  // A unit without stage objects has nothing to show and keeps stage 0.
  if (!choppableData || visualLevels.empty()) return;
  const int stage = StageFor(health, choppableData->maxHealth, StageCount());
  // Damage arrives in small steps, and most of the work here must happen only when a step crosses
  // into another stage.
  if (stage == currentVisualLevel) return;
  ShowStage(currentVisualLevel, false);
  PlayChopSound();
  ShowStage(stage, true);
  currentVisualLevel = stage;
  // Stage 1 changes the look but drops nothing. With 4 stages and a maximum of 100, batches fall
  // when health reaches 50 and 25. A step that jumps over a stage still drops a single batch,
  // since this runs once per change.
  if (stage >= 2 && spawnResource) SpawnResources();
}

void Choppable::PlayChopSound() {
  if (!chopAudios.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(chopAudios.size()));
    SoundManager::PlaySfx(chopAudios[pick], 1.0f, 1.0f);
  }
  HapticFeedbackManager::TapPopVibrate();
}

// ---- start ----

void Choppable::Start() {
  // Unit data of another kind leaves choppableData null, just as missing data does; TakeDamage,
  // UpdateVisuals and SpawnResources all test for that.
  choppableData = std::dynamic_pointer_cast<ChoppableDataSO>(unitData.shared());
  if (!choppableData) {
    engine::LogError("ChoppableDataSO is null for " + gameObject().name);
    return;
  }
  CaptureSavePrefix();
  health = choppableData->maxHealth;

  std::vector<engine::Collider*> found;
  gameObject().GetComponents<engine::Collider>(found);
  // Keeps the object's own colliders, so that felling can switch them off and LoadData can set
  // them to match the restored health. They must be gathered before LoadData runs.
  cols.assign(found.begin(), found.end());

  engine::Transform& t = transform();
  // The random turn comes before the angles are captured, because originalRotation is the upright
  // pose that leaning keeps its yaw from and that ResetChoppable turns back to.
  t.SetRotation(engine::Quat::Euler(0, static_cast<float>(engine::Random::Range(0, 360)), 0));
  originalRotation = t.localEulerAngles();

  if (enableSaveLoad) {
    // Comes last because it overwrites the full health set above and uses the collected colliders.
    LoadData();
  } else {
    // False keeps a unit from dropping items merely because it starts.
    UpdateVisuals(false);
  }
}

// ---- damage ----

void Choppable::TakeDamage(float damage, engine::Vec3 damageSourcePosition) {
  // A unit without its data never started and has nothing to lose (its health is 0 unless
  // something wrote it).
  if (health <= 0 || !choppableData) return;
  // A step that is not a finite amount of damage (bad strength, bad frame time) costs nothing.
  float step = damage * engine::Time::deltaTime();
  if (!std::isfinite(step) || step < 0) step = 0;
  // Damage is a rate per second: 30 at a frame time of 0.02 s costs 0.6. The comparison makes
  // health end at exactly 0 when less than a step is left, so 0.4 minus 0.6 does not go negative.
  health = health <= step ? 0.0f : health - step;

  UpdateVisuals(true);

  // Called on every step, but it does nothing while the unit already holds an effect.
  SpawnSawDust();
  if (engine::ParticleEffect* sawDust = sawDustParticle.get()) {
    engine::Vec3 toSawDust =
        (sawDustPosition ? sawDustPosition->position() : transform().position()) -
        damageSourcePosition;
    // Only the yaw of the direction away from the damage source is used, so the effect stays level
    // however high or low the source is.
    const float yaw = engine::Quat::LookRotation(toSawDust).EulerAngles().y;
    sawDust->transform().SetRotation(engine::Quat::Euler(0, yaw, 0));
    if (!sawDust->isPlaying()) sawDust->Play();
  }

  // Felling follows UpdateVisuals, so a batch due for the last stage has already dropped. While
  // health stays 0, the check at the top turns further damage away and this is not reached again.
  if (health <= 0) GetDestroyed();

  engine::Transform& t = transform();
  // A running lean is left to finish, so steps arriving every frame do not restart it.
  if (!leanTween.IsActive()) {
    const engine::Vec3 away = (t.position() - damageSourcePosition).Normalized();
    const engine::Vec3 local = t.InverseTransformDirection(away);
    const float lean = choppableData->maxLeanAngle;
    // Tips the unit away from the source. With a maximum lean of 10, a push along local +z gives
    // an x angle of 10, and a push along local +x gives a z angle of -10. The yaw is kept from the
    // start pose.
    const engine::Vec3 target{std::clamp(local.z * lean, -lean, lean), originalRotation.y,
                              std::clamp(-local.x * lean, -lean, lean)};
    leanTween =
        engine::Tweens::LocalRotate(t, target, kLeanDuration, engine::RotateMode::Fast)
            .OnComplete(engine::WhileAlive(this, [](Choppable& unit) { unit.leanTween = {}; }));
  }
  if (!shakeTween.IsActive()) {
    // Recorded before the shake moves anything, so that ResetChoppable can put the unit back if it
    // stops the shake halfway.
    shakeStart_ = t.localPosition();
    shakeTween =
        engine::Tweens::ShakePosition(t, choppableData->shakeDuration, choppableData->shakeAmount,
                                      choppableData->shakeVibrato, choppableData->shakeRandomness)
            .OnComplete(engine::WhileAlive(this, [](Choppable& unit) { unit.shakeTween = {}; }));
  }
}

void Choppable::SpawnSawDust() {
  // A unit holds one effect at a time, from its first damage until GetDestroyed hands it back to
  // the pool.
  if (sawDustParticle || !choppableData || !choppableData->sawDustParticle) return;
  const engine::Transform& at = sawDustPosition ? *sawDustPosition : transform();
  engine::GameObject* object =
      SpawnPooled(choppableData->sawDustParticle, at.position(), at.rotation(), nullptr);
  if (!object) return;
  engine::ParticleEffect* effect = object->GetComponentInChildren<engine::ParticleEffect>(true);
  if (!effect) {
    engine::LogWarning("Sawdust template " + choppableData->sawDustParticle.path() +
                       " has no ParticleEffect");
    // An object without the expected effect goes straight back, since nothing would keep a
    // reference to it.
    engine::Pool::Despawn(*object);
    return;
  }
  sawDustParticle = effect;
}

// ---- batches ----

Resource* Choppable::SpawnItem(engine::Vec3 position, engine::Quat rotation) {
  // Reads the item definition without testing it; SpawnResources and LoadData both check that it
  // is set before they call.
  const ResourceDataRef& definition = choppableData->resourceData;
  Resource* item = SpawnResource(definition, position, rotation, nullptr);
  if (!item) return nullptr;
  // Lets TemplateItemType answer for this template from memory.
  SeenTemplateTypes()[definition->resourcePrefab.path()] = item->type;
  // Written on every spawn, because a pooled item may still carry the definition and value of its
  // last use.
  item->resourceDataSO = definition;
  item->value = definition->value;
  // Only items of this type enter spawnedResources, and SaveData walks that list, so other kinds
  // of item are not saved with the unit.
  if (auto* log = dynamic_cast<ChoppableResource*>(item)) {
    spawnedResources.emplace_back(log);
    log->parentChoppable = this;
    if (choppableData->convertibleResourceData) {
      log->conversionResourceDataSO = choppableData->convertibleResourceData;
    }
  }
  if (definition->setColorOnSpawn) _mbp = item->Tint(definition->color);
  return item;
}

void Choppable::SpawnResources() {
  if (!choppableData || !choppableData->resourceData) {
    engine::LogWarning("Choppable " + gameObject().name + " has no item to drop");
    return;
  }
  const ResourceDataSO& definition = *choppableData->resourceData;
  const engine::Vec3 dropAt =
      resourceDropPosition ? resourceDropPosition->position() : transform().position();
  for (int i = 0; i < definition.resourceCountPerSeg; ++i) {
    Resource* item = SpawnItem(dropAt, engine::Quat::Identity());
    // A failed spawn costs only that one item; the rest of the batch still drops.
    if (!item) continue;
    if (auto* log = dynamic_cast<ChoppableResource*>(item)) {
      if (TutorialManager* tutorial = TutorialManager::AtSteps(1, 3)) {
        tutorial->tutorialResources.emplace_back(log);
      }
    }
    if (auto* money = dynamic_cast<MoneyResource*>(item)) {
      // Money is moved by its own animation, so its collider is off and its body kinematic; the
      // continue then keeps it out of the impulse code below.
      money->SetPhysicsHeld(/*colliderEnabled=*/false, /*kinematic=*/true);
      money->AnimateAndGiveCash();
      CurrencyManager::AnimateCash(nullptr);
      continue;
    }
    // The body has to be non-kinematic before the pushes below, since a kinematic body does not
    // respond to forces.
    item->SetPhysicsHeld(/*colliderEnabled=*/true, /*kinematic=*/false);
    if (engine::Rigidbody* body = item->rb.get()) {
      StopMotion(*body);
      const float force = definition.resourceSpawnForce;
      // The blast centre is shifted by up to one unit in a random direction for each item, so
      // items dropped at the same spot fly apart instead of moving as one.
      body->AddExplosionForce(force, dropAt + engine::Random::insideUnitSphere(), kExplosionRadius,
                              kExplosionUpwards, engine::ForceMode::Impulse);
      // Each axis gets its own random share of the force: with a force of 5 the torque on an axis
      // lies between -5 and 5.
      const engine::Vec3 spin{engine::Random::Range(-1.0f, 1.0f),
                              engine::Random::Range(-1.0f, 1.0f),
                              engine::Random::Range(-1.0f, 1.0f)};
      body->AddTorque(spin * force, engine::ForceMode::Force);
    }
  }
}

// ---- felling ----

void Choppable::GetDestroyed() {
  // Called by TakeDamage when health reaches 0. Sound, task counts and the reset happen at once;
  // the last batch and the hiding of the unit follow after a delay.
  PlayChopSound();

  // Missing unit data counts as None, so no tree or stone task advances.
  switch (unitData ? unitData->unitType : UnitType::None) {
    case UnitType::Tree:
      if (TaskManager* tasks = TaskManager::instance.get()) tasks->OnChopTree(1);
      break;
    case UnitType::Stone:
      if (TaskManager* tasks = TaskManager::instance.get()) tasks->OnBreakStone(1);
      break;
    default:
      break;
  }
  // The colour is counted apart from the unit type, so felling a green tree advances both the
  // general tree task and the green one.
  if (TaskManager* tasks = TaskManager::instance.get()) {
    switch (treeType) {
      case TreeType::Green:
        tasks->OnChopGreenTree(1);
        break;
      case TreeType::Pink:
        tasks->OnChopPinkTree(1);
        break;
      case TreeType::Yellow:
        tasks->OnChopYellowTree(1);
        break;
      case TreeType::White:
        tasks->OnChopWhiteTree(1);
        break;
      case TreeType::None:
        break;
    }
  }

  // Must run while sawDustParticle is still set, because it stops the emission through that
  // reference, which is cleared just below.
  ResetChoppable();

  if (engine::ParticleEffect* sawDust = sawDustParticle.get()) {
    // The delay gives particles already in the air time to fade, as the reset only stopped new
    // ones from being emitted.
    engine::Pool::Despawn(sawDust->gameObject(), kSawDustReturnDelay);
    // The pool may hand the effect to another unit once it is back.
    sawDustParticle.reset();
  }

  // Until this call fires, the last stage stays visible and the colliders stay on. It runs on real
  // time, so slowed or paused game time does not hold it back, and the link ends it together with
  // the unit.
  engine::Tweens::DelayedCall(kFinalBatchDelay,
                              engine::WhileAlive(this,
                                                 [](Choppable& unit) {
                                                   unit.SpawnResources();
                                                   for (const auto& stage : unit.visualLevels) {
                                                     if (engine::GameObject* object = stage.get())
                                                       object->SetActive(false);
                                                   }
                                                   for (const auto& col : unit.cols) {
                                                     if (engine::Collider* c = col.get())
                                                       c->SetEnabled(false);
                                                   }
                                                 }),
                              /*realTime=*/true)
      .SetLink(*this);

  // The kind of item is asked of the template, because the final batch is still waiting and there
  // may be no spawned item to look at.
  if (choppableData && choppableData->resourceData &&
      TemplateItemType(choppableData->resourceData->resourcePrefab) == ResourceType::Money) {
    const ResourceDataSO& definition = *choppableData->resourceData;
    if (PanelManager* panels = PanelManager::instance.get()) {
      panels->OpenTreeRewardPanel(
          SaturatingProduct(definition.resourceCountPerSeg, definition.value, StageCount()));
    }
  }
}

// Ends the hit motions and turns the unit upright again. GetDestroyed uses it as part of felling;
// health, stage and colliders are not touched here.
void Choppable::ResetChoppable() {
  engine::Transform& t = transform();
  leanTween.Kill(false);
  leanTween = {};
  // Stopping a shake midway leaves the unit off its place, so the recorded position is put back.
  // This is done only for an active shake, because otherwise shakeStart_ may be old or never set.
  if (shakeTween.IsActive()) {
    shakeTween.Kill(false);
    t.SetLocalPosition(shakeStart_);
  }
  shakeTween = {};
  if (engine::ParticleEffect* sawDust = sawDustParticle.get()) {
    sawDust->Stop(/*withChildren=*/true, engine::ParticleStopBehavior::StopEmitting);
  }
  engine::Tweens::LocalRotate(t, originalRotation, kLeanDuration, engine::RotateMode::Fast);
  // The mark stays true for kResetMarkSeconds of real time, then the delayed call clears it.
  reseted = true;
  engine::Tweens::DelayedCall(
      kResetMarkSeconds, engine::WhileAlive(this, [](Choppable& unit) { unit.reseted = false; }),
      /*realTime=*/true)
      .SetLink(*this);
}

// ---- saving ----

void Choppable::SaveData() {
  if (!HasSaveRegion()) {
    engine::LogWarning("Choppable " + gameObject().name + ": no region to save under");
    return;
  }
  ChoppableSaveData record;
  record.health = health;
  record.currentVisualLevel = currentVisualLevel;
  for (const auto& listed : spawnedResources) {
    ChoppableResource* log = listed.get();
    // Items that have since gone leave an empty reference in the list and are not saved.
    if (!log) continue;
    const engine::Transform& t = log->transform();
    const engine::Vec3 p = t.position();
    // The height is replaced, so an item saved in mid-air does not come back there: one at (2, 3,
    // 5) is stored as (2, kSavedItemHeight, 5). Its rotation is kept as it is.
    record.spawnedResourcesSaveData.push_back({{p.x, kSavedItemHeight, p.z}, t.rotation()});
  }
  engine::SaveFile::Save(saveId(), record);
}

// Called from Start after full health is set, so returning early for lack of a region or a record
// leaves the unit whole.
void Choppable::LoadData() {
  if (!HasSaveRegion()) return;
  const std::string key = saveId();
  if (!engine::SaveFile::KeyExists(key)) return;
  // An unreadable record reads as a whole unit: nothing restored, nothing lost.
  ChoppableSaveData whole;
  whole.health = choppableData->maxHealth;
  ChoppableSaveData record = engine::SaveFile::Load(key, whole);

  const float maxHealth = choppableData->maxHealth;
  // Tested before the clamp, because a value that is not a number would pass through std::clamp
  // unchanged.
  if (!std::isfinite(record.health)) {
    engine::LogWarning("Choppable " + gameObject().name + ": saved health under " + key +
                       " is not a number; the unit starts whole");
    record.health = std::isfinite(maxHealth) ? maxHealth : 0.0f;
  }
  // With a maximum of 100, a saved 150 becomes 100 and a saved -5 becomes 0. The inner max keeps
  // the upper bound from falling below the lower one, which std::clamp does not allow.
  health = std::isfinite(maxHealth) ? std::clamp(record.health, 0.0f, std::max(maxHealth, 0.0f))
                                    : std::max(record.health, 0.0f);
  // The same care for a unit without stages, where StageCount() - 1 would be -1. With 4 stages a
  // saved 7 becomes 3.
  currentVisualLevel = std::clamp(record.currentVisualLevel, 0, std::max(StageCount() - 1, 0));
  if (record.currentVisualLevel != currentVisualLevel) {
    engine::LogWarning("Choppable " + gameObject().name + ": saved stage " +
                       std::to_string(record.currentVisualLevel) + " under " + key +
                       " is out of range");
  }

  // Hiding stage 0 has to come first: when the saved stage is 0 as well, the next line shows it
  // again. A felled unit, with health 0, ends with neither shown.
  ShowStage(0, false);
  ShowStage(currentVisualLevel, health > 0);
  for (const auto& col : cols) {
    // A unit saved as felled comes back without collision, the same end state that the delayed
    // call in GetDestroyed leaves.
    if (engine::Collider* c = col.get()) c->SetEnabled(health > 0);
  }

  // Health, stage and colliders are already restored, so a unit without an item definition loses
  // only its dropped items. SpawnItem relies on this check.
  if (!choppableData->resourceData) return;
  auto& items = record.spawnedResourcesSaveData;
  if (static_cast<int>(items.size()) > kMaxLoadedItems) {
    engine::LogWarning("Choppable " + gameObject().name + ": " + std::to_string(items.size()) +
                       " saved items under " + key + ", only the first " +
                       std::to_string(kMaxLoadedItems) + " are restored");
    // Limits how many items one record can put into the scene, whatever its length.
    items.resize(kMaxLoadedItems);
  }
  for (const ChoppableResourceSaveData& saved : items) {
    if (!Finite(saved.position) || !Finite(saved.rotation)) {
      engine::LogWarning("Choppable " + gameObject().name + ": skipped a saved item under " + key +
                         " with a pose that is not a number");
      continue;
    }
    // Going through SpawnItem lists the item in spawnedResources again, so the next save includes
    // it. The rotation is normalized because stored numbers need not form a unit quaternion.
    Resource* item = SpawnItem(saved.position, saved.rotation.Normalized());
    if (!item) continue;
    item->SetPhysicsHeld(/*colliderEnabled=*/true, /*kinematic=*/false);
    // Restored items lie at rest where they were saved and get no scattering impulse, unlike a
    // fresh batch.
    if (engine::Rigidbody* body = item->rb.get()) StopMotion(*body);
  }
}

}  // namespace woodyard
