// Choppable: a tree or stone. Contact with a tool costs it health per second; its visual stage
// follows the health lost, and each stage change from stage 2 on throws a batch of its item (logs,
// stone pieces or money). At health 0 it is felled: task progress is reported, the last batch
// follows 0.1 s of real time later and the unit vanishes for good.
//
// Per region a unit saves its health, its stage and its dropped logs still lying on the ground
// (ChoppableSaveData under prefix + "UnitNum" + Id), written through the scene's ChoppableManager
// queue and rebuilt in the start step when `enableSaveLoad` is on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material_property_block.h"
#include "engine/tween/tween.h"
#include "game/production/choppable_data_so.h"
#include "game/production/unit.h"

namespace engine {
class Collider;
class ParticleEffect;
}  // namespace engine

namespace woodyard {

class ChoppableResource;
class Resource;

enum class TreeType { None = 0, Green = 1, Pink = 2, Yellow = 3, White = 4 };

// One dropped log: where it lay (y is always stored as kSavedItemHeight) and how it was turned.
struct ChoppableResourceSaveData {
  engine::Vec3 position;
  engine::Quat rotation;
};
void to_json(nlohmann::json& j, const ChoppableResourceSaveData& d);
void from_json(const nlohmann::json& j, ChoppableResourceSaveData& d);

struct ChoppableSaveData {
  static constexpr const char* kSaveTypeName = "ChoppableSaveData";
  float health = 0;
  int currentVisualLevel = 0;
  std::vector<ChoppableResourceSaveData> spawnedResourcesSaveData;  // in drop order
};
void to_json(nlohmann::json& j, const ChoppableSaveData& d);
void from_json(const nlohmann::json& j, ChoppableSaveData& d);

class Choppable : public Unit {
 public:
  static constexpr const char* BaseColorID = "_BaseColor";
  static constexpr float kSavedItemHeight = 0.29f;
  static constexpr float kLeanDuration = 0.25f;
  static constexpr float kFinalBatchDelay = 0.1f;  // real time
  static constexpr float kSawDustReturnDelay = 0.5f;
  static constexpr float kResetMarkSeconds = 1.0f;  // real time
  static constexpr float kExplosionRadius = 3.0f;
  static constexpr float kExplosionUpwards = 1.0f;
  // A saved record listing more dropped items than this is cut before anything spawns: a corrupt
  // record must not flood the scene. Far above what any unit drops.
  static constexpr int kMaxLoadedItems = 256;

  // ---- designer values ----
  std::vector<engine::Ref<engine::GameObject>> visualLevels;  // 0: whole; last: final stage
  engine::TransformRef sawDustPosition;
  engine::TransformRef resourceDropPosition;
  std::vector<engine::AudioClipRef> chopAudios;
  bool enableSaveLoad = false;
  TreeType treeType = TreeType::None;

  // ---- state ----
  std::shared_ptr<ChoppableDataSO> choppableData;  // unitData as a ChoppableDataSO, from start
  int currentVisualLevel = 0;
  engine::Vec3 originalRotation;  // local Euler angles of the rest pose
  engine::Tween leanTween;
  engine::Tween shakeTween;
  engine::Ref<engine::ParticleEffect> sawDustParticle;
  std::vector<engine::Ref<ChoppableResource>> spawnedResources;  // dropped logs, in drop order
  std::vector<engine::Ref<engine::Collider>> cols;
  bool reseted = false;  // true for 1 s of real time after a reset (editor marker)
  engine::MaterialPropertyBlock _mbp;

  // The stage shown at `health` out of `maxHealth` with `stageCount` stages:
  // floor((1 - health / maxHealth) / (1 / stageCount)) in single precision, held within
  // 0..stageCount-1. A quotient that is not finite (no full health, no stages) gives stage 0.
  static int StageFor(float health, float maxHealth, int stageCount);

  void TakeDamage(float damage, engine::Vec3 damageSourcePosition) override;
  void GetDestroyed() override;
  void ResetChoppable();
  void SaveData();
  void UpdateVisuals(bool spawnResource);
  void SpawnResources();

  int StageCount() const { return static_cast<int>(visualLevels.size()); }
  int SpawnedResourceCount() const { return static_cast<int>(spawnedResources.size()); }

  void Start() override;

 private:
  void LoadData();
  void PlayChopSound();
  void ShowStage(int index, bool shown);
  // One item of the drop definition, written up as a drop of this unit (list, owner, product,
  // tint); its physics are the caller's.
  Resource* SpawnItem(engine::Vec3 position, engine::Quat rotation);
  void SpawnSawDust();

  // Where the running shake started: a reset kills the shake halfway, and the unit is put back
  // there instead of keeping the offset it had reached.
  engine::Vec3 shakeStart_;
};

}  // namespace woodyard
