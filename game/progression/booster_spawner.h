// BoosterSpawner: offers boosters in cycles. Each cycle may place one floor pickup and one HUD
// button, each for a type that suits the current control mode and is neither running nor already
// on offer. A new cycle follows respawnDelay seconds (game time) after the spawner starts, after
// any offer goes, and after any booster ends.
//
// Types missing from boosterDataList, or listed twice (the first entry is kept), are logged at
// the start; a missing type is never offered. A pickup whose data has neither spawn points nor a
// spawn radius is not placed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/control/controllable.h"
#include "game/progression/booster_data.h"

namespace woodyard {

class BoosterButtonUi;
class BoosterCollectible;
class BoosterManager;
class ControlSwitcher;
class TractorToolsManager;
class UiPanel;

class BoosterSpawner : public engine::Component {
 public:
  // Tractor pickups placed at spawn points stay inside the yard's drivable part.
  static constexpr float kTractorMinX = -16, kTractorMaxX = 8;
  static constexpr float kTractorMinZ = 13, kTractorMaxZ = 208;

  engine::Ref<BoosterManager> boosterManager;
  engine::TemplateRef boosterPrefab;
  engine::TemplateRef boosterButtonPrefab;
  engine::Ref<ControlSwitcher> controlSwitcher;
  engine::Ref<TractorToolsManager> tractorToolsManager;
  engine::Ref<UiPanel> boosterRewardUiPanel;
  float collectibleLifetime = 8;
  float respawnDelay = 5;
  std::vector<engine::Ref<BoosterCollectible>> activeCollectibles;
  std::vector<engine::Ref<BoosterButtonUi>> activeButtons;
  std::vector<BoosterData> boosterDataList;
  // By BoosterType, the index of its entry in boosterDataList; -1: not offered.
  std::array<int, kBoosterTypeCount> boosterDataDict{-1, -1, -1, -1, -1, -1};
  int spawnPointIndex = 0;
  engine::TransformRef uiButtonParent;

  void OnCollectibleDespawned(BoosterType type, bool collected, bool isUI);
  void RespawnAfterDelay();
  void TrySpawnCollectibles();
  // The types the current control mode may be offered, before shuffling.
  std::vector<BoosterType> GetEligibleBoosters() const;
  const BoosterData* DataFor(BoosterType type) const;
  // A live offer of that type: a pickup or button that exists, is shown and carries its name.
  bool IsOffered(BoosterType type) const;
  // Where a pickup of that data goes; false when it has nowhere to go.
  bool PickupPosition(const BoosterData& data, engine::Vec3& out);

  // Delayed cycles waiting to run.
  int PendingCycleCount() const { return pendingCycles_; }
  int LiveCollectibleCount() const;
  int LiveButtonCount() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static std::string OfferName(BoosterType type);

 private:
  engine::Routine RespawnRoutine();
  void HandleBoosterCompleted(BoosterType type);
  void BuildDataDict();
  void SpawnCollectible(const BoosterData& data, engine::Vec3 at);
  void SpawnButton(const BoosterData& data);

  std::array<bool, kBoosterTypeCount> placeWarned_{};
  int pendingCycles_ = 0;
};

}  // namespace woodyard
