// Registers the boosters under their class and field names. Readable counts for scenarios:
// BoosterManager.ActiveBoosterCount and <Type>Active, BoosterSpawner.LiveCollectibleCount and
// LiveButtonCount and PendingCycleCount, BoosterTimerUIManager.RowCount.
#include "game/progression/booster_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/enum_registry.h"
#include "engine/assets/struct_registry.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/control/control_switcher.h"
#include "game/production/panel_open_trigger_pad.h"
#include "game/production/tractor_tools_manager.h"
#include "game/progression/booster_collectible.h"
#include "game/progression/booster_data.h"
#include "game/progression/booster_manager.h"
#include "game/progression/booster_spawner.h"
#include "game/progression/upgrade_handlers.h"
#include "game/ui/booster_button_ui.h"
#include "game/ui/booster_reward_ui_panel.h"
#include "game/ui/booster_timer_ui.h"
#include "game/ui/ui_panel.h"

namespace woodyard {

// Describes the booster types to the engine's registries by text name, so data and scenarios can
// reach their fields, derived values and methods. The enum and the plain structs come first, then
// the components that use them: manager, timer rows, spawner, pickup, button and reward panel.
// Fields bind a name to a member, Derived binds a name to a computed value, and Method binds a
// name to a call. The strings are the outside names, so renaming a C++ member leaves them
// unchanged unless the string is edited too.
void RegisterBoosterComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
  using B = BoosterType;
  // This list is written by hand, while the loop further down follows kBoosterTypeCount. A new
  // enumerator therefore needs its own entry here as well as a new count.
  engine::RegisterEnum<BoosterType>("BoosterType", {{"PlayerSpeed", B::PlayerSpeed},
                                                    {"TractorSpeed", B::TractorSpeed},
                                                    {"TractorSaw", B::TractorSaw},
                                                    {"TractorVacuum", B::TractorVacuum},
                                                    {"MoneyBox", B::MoneyBox},
                                                    {"SuperAssistant", B::SuperAssistant}});
  // A data record, not a component, so its kind keeps the name "type".
  engine::RegisterStruct<BoosterData>("BoosterData")
      .Field("type", &BoosterData::type)
      .Field("icon", &BoosterData::icon)
      .Field("name", &BoosterData::name)
      .Field("uiName", &BoosterData::uiName)
      .Field("description", &BoosterData::description)
      .Field("playerTag", &BoosterData::playerTag)
      .Field("duration", &BoosterData::duration)
      .Field("spawnRadius", &BoosterData::spawnRadius)
      .Field("rewardAdPlacement", &BoosterData::rewardAdPlacement)
      .Field("spawnPoints", &BoosterData::spawnPoints)
      .Field("checkCollider", &BoosterData::checkCollider);
  // A struct nested in BoosterCollectible that pairs an obj with a booster type. It is a plain
  // record like BoosterData, so it too uses the name "type", where the components below use
  // "boosterType".
  engine::RegisterStruct<BoosterCollectible::CollectibleVisual>("CollectibleVisual")
      .Field("obj", &BoosterCollectible::CollectibleVisual::obj)
      .Field("type", &BoosterCollectible::CollectibleVisual::type);

  // The loop below goes on adding derived values to this same registration, two for each booster
  // type.
  auto manager =
      registry.Register<BoosterManager>("BoosterManager");  // kept: a builder is a handle
  manager.Field("playerUpgradeHandler", &BoosterManager::playerUpgradeHandler)
      .Field("tractorUpgradeHandler", &BoosterManager::tractorUpgradeHandler)
      .Derived("ActiveBoosterCount", &BoosterManager::ActiveBoosterCount)
      .Method("ActivateBooster", [](BoosterManager& m, BoosterType type, float duration) {
        // Drops the returned pointer, so a caller by name gets no sign of a refused duplicate
        // except the log line. The type's Active value tells whether one is running, not which
        // call started it.
        m.ActivateBooster(type, duration);
      });
  // Casting the index to BoosterType relies on the enumerators running from 0 to kBoosterTypeCount
  // - 1 without gaps.
  for (int i = 0; i < kBoosterTypeCount; ++i) {
    const auto type = static_cast<BoosterType>(i);
    // The name is built from the type, as in "MoneyBoxActive". The lambda copies type because it
    // is called long after this loop step has ended; a reference would dangle.
    manager.Derived(std::string(BoosterTypeName(type)) + "Active",
                    [type](const BoosterManager& m) { return m.IsBoosterActive(type); });
    manager.Derived(std::string(BoosterTypeName(type)) + "RemainingTime",
                    [type](const BoosterManager& m) {
                      // ActivateBooster refuses a second running booster of a type, so the first
                      // match is the one that counts. A 15 s booster reads 11 after 4 s of game
                      // time.
                      for (const auto& b : m.activeBoosters)
                        if (b && b->boosterType == type && b->isActive) return b->remainingTime;
                      // Zero stands for "not running". It must be a float literal: both returns
                      // have to give the lambda the same type, and remainingTime is a float.
                      return 0.0f;
                    });
  }

  // One icon field for each of the six booster types, so a new type needs a member and a line here
  // too. RowCount is computed, so it is registered as a derived value and not as a field.
  registry.Register<BoosterTimerUIManager>("BoosterTimerUIManager")
      .Field("boosterTimerUIParent", &BoosterTimerUIManager::boosterTimerUIParent)
      .Field("boosterTimerUIPrefab", &BoosterTimerUIManager::boosterTimerUIPrefab)
      .Field("playerSpeedIcon", &BoosterTimerUIManager::playerSpeedIcon)
      .Field("tractorSpeedIcon", &BoosterTimerUIManager::tractorSpeedIcon)
      .Field("tractorSawIcon", &BoosterTimerUIManager::tractorSawIcon)
      .Field("tractorVacuumIcon", &BoosterTimerUIManager::tractorVacuumIcon)
      .Field("moneyBoxIcon", &BoosterTimerUIManager::moneyBoxIcon)
      .Field("supperAssistantIcon", &BoosterTimerUIManager::supperAssistantIcon)
      .Derived("RowCount", &BoosterTimerUIManager::RowCount);
  registry.Register<BoosterTimerUI>("BoosterTimerUI")
      .Field("icon", &BoosterTimerUI::icon)
      .Field("timerText", &BoosterTimerUI::timerText);

  // boosterDataList is the authored input. The lookup table boosterDataDict is left out because
  // BuildDataDict rebuilds it in Start, and so are the lists of live offers, which are seen
  // through the two Live counts. TrySpawnCollectibles runs a cycle at once and leaves
  // PendingCycleCount alone, while RespawnAfterDelay queues one more delayed cycle on top of those
  // already waiting.
  registry.Register<BoosterSpawner>("BoosterSpawner")
      .Field("boosterManager", &BoosterSpawner::boosterManager)
      .Field("boosterPrefab", &BoosterSpawner::boosterPrefab)
      .Field("boosterButtonPrefab", &BoosterSpawner::boosterButtonPrefab)
      .Field("controlSwitcher", &BoosterSpawner::controlSwitcher)
      .Field("tractorToolsManager", &BoosterSpawner::tractorToolsManager)
      .Field("boosterRewardUiPanel", &BoosterSpawner::boosterRewardUiPanel)
      .Field("collectibleLifetime", &BoosterSpawner::collectibleLifetime)
      .Field("respawnDelay", &BoosterSpawner::respawnDelay)
      .Field("boosterDataList", &BoosterSpawner::boosterDataList)
      .Field("spawnPointIndex", &BoosterSpawner::spawnPointIndex)
      .Field("uiButtonParent", &BoosterSpawner::uiButtonParent)
      .Derived("LiveCollectibleCount", &BoosterSpawner::LiveCollectibleCount)
      .Derived("LiveButtonCount", &BoosterSpawner::LiveButtonCount)
      .Derived("PendingCycleCount", &BoosterSpawner::PendingCycleCount)
      .Method("TrySpawnCollectibles", &BoosterSpawner::TrySpawnCollectibles)
      .Method("RespawnAfterDelay", &BoosterSpawner::RespawnAfterDelay);

  // Base names PanelOpenTriggerPad as the parent type, the pad this pickup builds on. Despawn
  // takes the collected flag; the spawner passes false for an offer that goes untaken.
  registry.Register<BoosterCollectible>("BoosterCollectible")
      .Base<PanelOpenTriggerPad>()
      .Field("timerText", &BoosterCollectible::timerText)
      .Field("filler", &BoosterCollectible::filler)
      .Field("lifetime", &BoosterCollectible::lifetime)
      .Field("remainingTime", &BoosterCollectible::remainingTime)
      .Field("boosterType", &BoosterCollectible::boosterType)
      .Field("isActive", &BoosterCollectible::isActive)
      .Field("collectibleVisual", &BoosterCollectible::collectibleVisual)
      .Field("pause", &BoosterCollectible::pause)
      .Method("Despawn", &BoosterCollectible::Despawn);

  // Carries the same lifetime, remainingTime, boosterType and isActive names as the pickup, but
  // names no base, so these are registered again here.
  registry.Register<BoosterButtonUi>("BoosterButtonUi")
      .Field("nameText", &BoosterButtonUi::nameText)
      .Field("filler", &BoosterButtonUi::filler)
      .Field("icon", &BoosterButtonUi::icon)
      .Field("lifetime", &BoosterButtonUi::lifetime)
      .Field("remainingTime", &BoosterButtonUi::remainingTime)
      .Field("boosterType", &BoosterButtonUi::boosterType)
      .Field("isActive", &BoosterButtonUi::isActive)
      .Method("OnClick", &BoosterButtonUi::OnClick)
      .Method("Despawn", &BoosterButtonUi::Despawn);

  // Registered with UiPanel as its base. The spawner holds the panel as a plain UiPanel reference,
  // so it does not depend on this type.
  registry.Register<BoosterRewardUiPanel>("BoosterRewardUiPanel")
      .Base<UiPanel>()
      .Field("boosterImage", &BoosterRewardUiPanel::boosterImage)
      .Field("boosterNameText", &BoosterRewardUiPanel::boosterNameText)
      .Field("boosterDescriptionText", &BoosterRewardUiPanel::boosterDescriptionText)
      .Field("boosterTimerText", &BoosterRewardUiPanel::boosterTimerText)
      .Field("collectible", &BoosterRewardUiPanel::collectible)
      .Method("RewardButton", &BoosterRewardUiPanel::RewardButton);
}

}  // namespace woodyard
