// Registers the player level, the task list, locks, areas and regions under their class and field
// names.
#include "game/progression/progression_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/enum_registry.h"
#include "engine/assets/struct_registry.h"
#include "engine/render/line_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/image.h"
#include "game/control/player_controller.h"
#include "game/control/wheel_rotator.h"
#include "game/production/assistant_ai.h"
#include "game/production/choppable.h"
#include "game/production/converter.h"
#include "game/production/drill_controller.h"
#include "game/production/inventory.h"
#include "game/production/saw_blade_controller.h"
#include "game/production/stacker_count_text.h"
#include "game/production/trigger_pad.h"
#include "game/production/vacuum_controller.h"
#include "game/progression/area_unlock_manager.h"
#include "game/progression/booster_registration.h"
#include "game/progression/locked_object.h"
#include "game/progression/player_level_manager.h"
#include "game/progression/task_data.h"
#include "game/progression/task_events_debugger.h"
#include "game/progression/task_manager.h"
#include "game/progression/tutorial_manager.h"
#include "game/progression/tutorial_markers.h"
#include "game/progression/unlock_progress_trigger_pad.h"
#include "game/progression/upgrade_handlers.h"
#include "game/progression/upgrade_manager.h"
#include "game/ui/area_unlock_panel.h"
#include "game/ui/map_panel.h"
#include "game/ui/player_level_up_panel.h"
#include "game/ui/priced_object_unlock_button.h"
#include "game/ui/region_button.h"
#include "game/ui/task_item_ui.h"
#include "game/ui/ui_panel.h"
#include "game/ui/upgrade_panel.h"

namespace woodyard {
namespace {

// Each string is the name a member is found by, and the member pointer beside it gives the type
// and the place. Renaming the C++ member alone changes nothing for the data, while changing the
// string cuts off whatever still uses the old name.
void RegisterPlayerLevel(engine::ComponentRegistry& registry) {
  // The level and the experience are properties with a getter and a setter because no object holds
  // them: both are static and live in the preferences or in the waiting gain. The lambdas
  // therefore ignore the manager they are given. DebugAddXp takes the same route as AddXp, so
  // calling it by name stores the points and plays the stars like a real gain.
  registry.Register<PlayerLevelManager>("PlayerLevelManager")
      .Field("levelText", &PlayerLevelManager::levelText)
      .Field("xpBarFiller", &PlayerLevelManager::xpBarFiller)
      .Field("levelUpPanel", &PlayerLevelManager::levelUpPanel)
      .Field("baseLevelMaxRequiredXp", &PlayerLevelManager::baseLevelMaxRequiredXp)
      .Field("incrementXpBetweenLevels", &PlayerLevelManager::incrementXpBetweenLevels)
      .Field("starPrefab", &PlayerLevelManager::starPrefab)
      .Field("starsParent", &PlayerLevelManager::starsParent)
      .Field("xpTargetTransform", &PlayerLevelManager::xpTargetTransform)
      .Field("starsPerXpAdd", &PlayerLevelManager::starsPerXpAdd)
      .Field("spawnRadius", &PlayerLevelManager::spawnRadius)
      .Field("animDuration", &PlayerLevelManager::animDuration)
      // Writable so that scenarios can set up a player; a write goes straight to the store.
      .Property(
          "PlayerLevel",
          [](const PlayerLevelManager&) { return PlayerLevelManager::PlayerLevel(); },
          [](PlayerLevelManager&, int value) { PlayerLevelManager::SetPlayerLevel(value); })
      .Property(
          "PlayerExp", [](const PlayerLevelManager&) { return PlayerLevelManager::PlayerExp(); },
          [](PlayerLevelManager&, int value) { PlayerLevelManager::SetPlayerExp(value); })
      .Derived("PlayerExpToNextLevel", &PlayerLevelManager::PlayerExpToNextLevel)
      .Method("AddXp", &PlayerLevelManager::AddXp)
      .Method("DebugAddXp", &PlayerLevelManager::DebugAddXp)
      .Method("UpdateUI", &PlayerLevelManager::UpdateUI);

  // ShowGain calls UpdateLevelText before it hands the panel to the PanelManager, so the number is
  // set by the time the panel is queued. Here the same method can also be called by name.
  registry.Register<PlayerLevelUpPanel>("PlayerLevelUpPanel")
      .Base<UiPanel>()
      .Field("levelText", &PlayerLevelUpPanel::levelText)
      .Method("UpdateLevelText", &PlayerLevelUpPanel::UpdateLevelText);
}

// The order runs from the inside out: the kinds of task, the entry that holds one kind, the
// database of entries, then the manager that refers to the database and the row that displays one
// task.
void RegisterTasks(engine::ComponentRegistry& registry) {
  // The texts are spelled like the enumerators, and data that gives a kind by name depends on that
  // spelling. A new TaskType value needs its own pair here before it can be named. The four tree
  // colours are kinds of their own beside ChopTrees, not variants of it.
  engine::RegisterEnum<TaskType>("TaskType", {{"EarnCash", TaskType::EarnCash},
                                              {"ChopTrees", TaskType::ChopTrees},
                                              {"UnlockArea", TaskType::UnlockArea},
                                              {"VacuumWood", TaskType::VacuumWood},
                                              {"SellWood", TaskType::SellWood},
                                              {"BreakStone", TaskType::BreakStone},
                                              {"ChopGreenTree", TaskType::ChopGreenTree},
                                              {"ChopPinkTree", TaskType::ChopPinkTree},
                                              {"ChopYellowTree", TaskType::ChopYellowTree},
                                              {"ChopWhiteTree", TaskType::ChopWhiteTree},
                                              {"UpgradePlayer", TaskType::UpgradePlayer},
                                              {"UpgradeTractor", TaskType::UpgradeTractor},
                                              {"UpgradeAssistant", TaskType::UpgradeAssistant},
                                              {"UpgradeConverter", TaskType::UpgradeConverter}});
  // A data asset, not a component, so its kind can keep the name "type".
  engine::RegisterStruct<TaskData>("TaskData")
      .Field("type", &TaskData::type)
      .Field("statement", &TaskData::statement)
      .Field("maxCount", &TaskData::maxCount)
      .Field("icon", &TaskData::icon)
      .Field("rewardAmount", &TaskData::rewardAmount);
  // The database has the task list as its one registered field; what a task asks for and pays is
  // set in the TaskData entries above.
  engine::RegisterStruct<TaskDatabase>("TaskDatabase").Field("tasks", &TaskDatabase::tasks);

  // The fourteen On methods match the fourteen kinds in the enum above, but the names are not
  // always formed alike: the kind ChopTrees goes with OnChopTree. A new kind needs a method here
  // as well if it is to be reported by name. The two counts come from separate containers, ids and
  // rows, so reading both can show whether they agree; the casts turn the unsigned sizes into int.
  registry.Register<TaskManager>("TaskManager")
      .Field("taskDatabase", &TaskManager::taskDatabase)
      .Field("tasksToSpawn", &TaskManager::tasksToSpawn)
      .Field("listParent", &TaskManager::listParent)
      .Field("taskItemUiPrefab", &TaskManager::taskItemUiPrefab)
      .Derived("ActiveTaskCount",
               [](const TaskManager& m) { return static_cast<int>(m._activeTaskIds.size()); })
      .Derived("RowCount",
               [](const TaskManager& m) { return static_cast<int>(m.taskItemsInProgress.size()); })
      .Method("OnEarnCash", &TaskManager::OnEarnCash)
      .Method("OnChopTree", &TaskManager::OnChopTree)
      .Method("OnBreakStone", &TaskManager::OnBreakStone)
      .Method("OnChopGreenTree", &TaskManager::OnChopGreenTree)
      .Method("OnChopPinkTree", &TaskManager::OnChopPinkTree)
      .Method("OnChopYellowTree", &TaskManager::OnChopYellowTree)
      .Method("OnChopWhiteTree", &TaskManager::OnChopWhiteTree)
      .Method("OnVacuumWood", &TaskManager::OnVacuumWood)
      .Method("OnSellWood", &TaskManager::OnSellWood)
      .Method("OnUnlockArea", &TaskManager::OnUnlockArea)
      .Method("OnUpgradePlayer", &TaskManager::OnUpgradePlayer)
      .Method("OnUpgradeTractor", &TaskManager::OnUpgradeTractor)
      .Method("OnUpgradeAssistant", &TaskManager::OnUpgradeAssistant)
      .Method("OnUpgradeConverter", &TaskManager::OnUpgradeConverter);

  // The debugger is given its TaskManager as a field and offers three of the task kinds. Its
  // method for cash is called EarnCoins, while the kind and the manager's method say EarnCash.
  registry.Register<TaskEventsDebugger>("TaskEventsDebugger")
      .Field("taskManager", &TaskEventsDebugger::taskManager)
      .Method("EarnCoins", &TaskEventsDebugger::EarnCoins)
      .Method("ChopTrees", &TaskEventsDebugger::ChopTrees)
      .Method("UnlockArea", &TaskEventsDebugger::UnlockArea);

  // completedCount and rewardClaimed look like fields but are taken from Progress() at each read
  // and have no setter. To change what a row shows by name, call SetProgress with a whole progress
  // value instead of setting its parts.
  registry.Register<TaskItemUi>("TaskItemUi")
      .Field("iconImg", &TaskItemUi::iconImg)
      .Field("fillerImg", &TaskItemUi::fillerImg)
      .Field("fillerText", &TaskItemUi::fillerText)
      .Field("statementText", &TaskItemUi::statementText)
      .Field("rewardText", &TaskItemUi::rewardText)
      .Field("progressObj", &TaskItemUi::progressObj)
      .Field("completeObj", &TaskItemUi::completeObj)
      .Field("collectButton", &TaskItemUi::collectButton)
      .Derived("completedCount", [](const TaskItemUi& r) { return r.Progress().completedCount; })
      .Derived("rewardClaimed", [](const TaskItemUi& r) { return r.Progress().rewardClaimed; })
      .Derived("IsReady", &TaskItemUi::IsReady)
      .Method("SetProgress", &TaskItemUi::SetProgress);
}

// The plain lock comes first and the priced lock names it as its base, so the id, the object lists
// and the unlock event are described once and the second entry adds just what a price brings.
void RegisterLocks(engine::ComponentRegistry& registry) {
  // Locked and Unlocked read the save file when asked and cannot be set here. Opening a lock by
  // name goes through Unlock, which also switches the objects and runs the event; the saved flag
  // alone would leave the scene as it was until the next start step. CanUnlock and Unlock are
  // virtual calls, so a priced lock answers with its own cash test.
  registry.Register<LockedObject>("LockedObject")
      .Field("id", &LockedObject::id)
      .Field("objectsToEnable", &LockedObject::objectsToEnable)
      .Field("objectsToDisable", &LockedObject::objectsToDisable)
      .Field("objectsToDisableOnStartIfLock", &LockedObject::objectsToDisableOnStartIfLock)
      .Field("onUnlock", &LockedObject::onUnlock)
      .Field("analyticEvent", &LockedObject::analyticEvent)
      .Field("unlockSound", &LockedObject::unlockSound)
      .Derived("Locked", &LockedObject::Locked)
      .Derived("Unlocked", &LockedObject::Unlocked)
      .Derived("CanUnlock", [](const LockedObject& l) { return l.CanUnlock(); })
      .Method("Unlock", [](LockedObject& l) { l.Unlock(); });

  // Paid is derived rather than a field because the amount lives in the save file and is clamped
  // when read. With a price of 500 and 120 stored, Paid gives 120 and Remaining 380; a change of
  // price in the data moves Remaining without touching what was stored.
  registry.Register<PricedLockedObject>("PricedLockedObject")
      .Base<LockedObject>()
      .Field("price", &PricedLockedObject::price)
      .Field("unlockName", &PricedLockedObject::unlockName)
      .Derived("Paid", &PricedLockedObject::Paid)
      .Derived("Remaining", &PricedLockedObject::Remaining);

  // The pad refers to a lock and has no price field of its own: the price is set on the
  // PricedLockedObject, and priceText is just where a number is displayed. IsPaying can be read by
  // name but not set.
  registry.Register<UnlockProgressTriggerPad>("UnlockProgressTriggerPad")
      .Base<TriggerPad>()
      .Field("lockedObject", &UnlockProgressTriggerPad::lockedObject)
      .Field("fillerImg", &UnlockProgressTriggerPad::fillerImg)
      .Field("priceText", &UnlockProgressTriggerPad::priceText)
      .Field("unlockNameText", &UnlockProgressTriggerPad::unlockNameText)
      .Field("borderImg", &UnlockProgressTriggerPad::borderImg)
      .Field("unlockDuration", &UnlockProgressTriggerPad::unlockDuration)
      .Field("cashPrefab", &UnlockProgressTriggerPad::cashPrefab)
      .Derived("IsPaying", &UnlockProgressTriggerPad::IsPaying);

  // This button has lockedObject and priceText under the same names as the pad above, but the two
  // classes are registered separately and share no base here, so a renamed field has to be changed
  // in both entries.
  registry.Register<PricedObjectUnlockButton>("PricedObjectUnlockButton")
      .Field("lockedObject", &PricedObjectUnlockButton::lockedObject)
      .Field("priceText", &PricedObjectUnlockButton::priceText)
      .Method("OnClick", &PricedObjectUnlockButton::OnClick);
}

// The area classes and the region classes stand together here, but each entry is independent and
// takes nothing from the one before it.
void RegisterAreasAndRegions(engine::ComponentRegistry& registry) {
  // The manager's one registered field is its list of areas; no method or derived value of it can
  // be reached by name.
  registry.Register<AreaUnlockManager>("AreaUnlockManager")
      .Field("areaUnlocks", &AreaUnlockManager::areaUnlocks);

  // There are two ways to unlock, UnlockWithCash and UnlockWithRewardedAd, and each is a method of
  // its own, so the choice lies in which name is called and not in an argument. currentArea is a
  // plain field and can therefore be set by name without going through a method of the panel.
  registry.Register<AreaUnlockPanel>("AreaUnlockPanel")
      .Base<UiPanel>()
      .Field("areaName", &AreaUnlockPanel::areaName)
      .Field("priceText", &AreaUnlockPanel::priceText)
      .Field("priceButton", &AreaUnlockPanel::priceButton)
      .Field("currentArea", &AreaUnlockPanel::currentArea)
      .Method("UnlockWithCash", &AreaUnlockPanel::UnlockWithCash)
      .Method("UnlockWithRewardedAd", &AreaUnlockPanel::UnlockWithRewardedAd)
      .Method("AdOnPanelClose", &AreaUnlockPanel::AdOnPanelClose);

  // The position can be reached in two ways: normalizePos is the bare field, and SetNormalizePos
  // is the method. Setting the field by name stores a value and runs no code of the panel. Names
  // are matched as text, so unlockeAnimation has to be written in data exactly as it stands here.
  registry.Register<MapPanel>("MapPanel")
      .Base<UiPanel>()
      .Field("scroll", &MapPanel::scroll)
      .Field("normalizePos", &MapPanel::normalizePos)
      .Field("unlockeAnimation", &MapPanel::unlockeAnimation)
      .Method("SetNormalizePos", &MapPanel::SetNormalizePos);

  // IsLoading is a static function, so it is wrapped in a lambda that ignores the button it gets.
  // The answer belongs to the class: with several region buttons in a scene, each of them reports
  // the same value.
  registry.Register<RegionButton>("RegionButton")
      .Field("sceneIndex", &RegionButton::sceneIndex)
      .Field("lockParent", &RegionButton::lockParent)
      .Field("lockIcon", &RegionButton::lockIcon)
      .Field("arrow", &RegionButton::arrow)
      .Field("lockedObject", &RegionButton::lockedObject)
      .Field("analyticEvent", &RegionButton::analyticEvent)
      .Field("loadingPanel", &RegionButton::loadingPanel)
      .Derived("IsLoading", [](const RegionButton&) { return RegionButton::IsLoading(); })
      .Method("OnClick", &RegionButton::OnClick);
}

// The enum has to be registered before the loop further down, which looks it up again to build
// names from it. The data structs follow from the single level up to the whole table, and the
// classes that use them come after.
void RegisterUpgrades(engine::ComponentRegistry& registry) {
  using T = UpgradeCategoryType;
  // These texts do double duty: they name the category in data, and the loop below uses them as
  // the stem of two derived names. Renaming "PlayerSpeed" here would also rename
  // "PlayerSpeedIndex" and "PlayerSpeedValue".
  engine::RegisterEnum<UpgradeCategoryType>("UpgradeCategoryType",
                                            {{"PlayerSpeed", T::PlayerSpeed},
                                             {"PlayerCapacity", T::PlayerCapacity},
                                             {"TractorSpeed", T::TractorSpeed},
                                             {"TractorVacuumRadius", T::TractorVacuumRadius},
                                             {"TractorSawBladeDamage", T::TractorSawBladeDamage},
                                             {"TractorDrillDamage", T::TractorDrillDamage},
                                             {"Assistant1Speed", T::Assistant1Speed},
                                             {"Assistant1Capacity", T::Assistant1Capacity},
                                             {"Assistant2Speed", T::Assistant2Speed},
                                             {"Assistant2Capacity", T::Assistant2Capacity},
                                             {"ConverterSpeed", T::ConverterSpeed},
                                             {"ConverterCapacity", T::ConverterCapacity}});
  // Price and value are set per level, so a price curve or an effect curve is a matter of data and
  // needs no code.
  engine::RegisterStruct<UpgradeLevel>("UpgradeLevel")
      .Field("level", &UpgradeLevel::level)
      .Field("price", &UpgradeLevel::price)
      .Field("value", &UpgradeLevel::value);
  // saveKey is a field of its own and is not formed from the enum text, so renaming a category
  // above leaves the key in the data as it was.
  engine::RegisterStruct<UpgradeCategory>("UpgradeCategory")
      .Field("categoryType", &UpgradeCategory::categoryType)
      .Field("saveKey", &UpgradeCategory::saveKey)
      .Field("analyticEvent", &UpgradeCategory::analyticEvent)
      .Field("upgrades", &UpgradeCategory::upgrades);
  engine::RegisterStruct<UpgradeData>("UpgradeData").Field("categories", &UpgradeData::categories);
  // A binding pairs one category with one UI item; the panel below takes a list of them in
  // uiBindings, so the data decides which item stands for which category.
  engine::RegisterStruct<UpgradeUiBinding>("UpgradeUiBinding")
      .Field("categoryType", &UpgradeUiBinding::categoryType)
      .Field("uiItem", &UpgradeUiBinding::uiItem);

  // Index and value per category, readable by name: "PlayerSpeedIndex", "PlayerSpeedValue", ...
  auto manager =
      registry.Register<UpgradeManager>("UpgradeManager");  // kept: a builder is a handle
  // The builder is used through the variable, not in one chain, because the loop below adds more
  // entries to the same registration.
  manager.Field("upgradeData", &UpgradeManager::upgradeData)
      .Method("IncrementUpgradeIndex", &UpgradeManager::IncrementUpgradeIndex);
  // The lookup goes by the C++ type, not by the text name. It relies on the RegisterEnum call at
  // the top of this function, since the result is used without a test.
  const engine::EnumInfo* categories =
      engine::EnumRegistry::Get().Find(std::type_index(typeid(UpgradeCategoryType)));
  // Twelve categories give twenty-four derived values, and a category added to the enum list gets
  // its two without a change here.
  for (const auto& [name, type] : categories->members) {
    // The registry's number is turned back into the enum and kept in a local copy. The lambdas
    // capture that copy by value, because they run long after this pass of the loop has ended.
    const UpgradeCategoryType t = static_cast<UpgradeCategoryType>(type);
    manager.Derived(name + "Index", [t](const UpgradeManager& m) { return m.GetUpgradeIndex(t); });
    manager.Derived(name + "Value", [t](const UpgradeManager& m) { return m.GetCurrentValue(t); });
  }

  // Buying with cash and buying with an ad are separate methods, as on the area panel, and
  // AdOnPanelClose stands beside them. upgradeManager is a reference set in data, so the panel
  // does not own the levels it shows.
  registry.Register<UpgradePanel>("UpgradePanel")
      .Base<UiPanel>()
      .Field("upgradeManager", &UpgradePanel::upgradeManager)
      .Field("uiBindings", &UpgradePanel::uiBindings)
      .Field("isCombinedPanel", &UpgradePanel::isCombinedPanel)
      .Field("upgradeClip", &UpgradePanel::upgradeClip)
      .Method("UpdateUi", &UpgradePanel::UpdateUi)
      .Method("BuyUpgradeWithCash", &UpgradePanel::BuyUpgradeWithCash)
      .Method("BuyUpgradeWithRewardedAd", &UpgradePanel::BuyUpgradeWithRewardedAd)
      .Method("AdOnPanelClose", &UpgradePanel::AdOnPanelClose);
  // The item registers no method and no derived value: by name it is only a set of references, and
  // what they show is decided elsewhere.
  registry.Register<UpgradeUiItem>("UpgradeUiItem")
      .Field("priceText", &UpgradeUiItem::priceText)
      .Field("levelText", &UpgradeUiItem::levelText)
      .Field("valueText", &UpgradeUiItem::valueText)
      .Field("buttons", &UpgradeUiItem::buttons)
      .Field("max", &UpgradeUiItem::max)
      .Field("buyWithCashButton", &UpgradeUiItem::buyWithCashButton)
      .Field("buyWithRewardedAdButton", &UpgradeUiItem::buyWithRewardedAdButton);
  // One class serves the different kinds of button: the category and the two flags isRewarded and
  // isFree are data, and OnClick is the one entry point for all of them.
  registry.Register<UpgradeButton>("UpgradeButton")
      .Field("upgradePanel", &UpgradeButton::upgradePanel)
      .Field("categoryType", &UpgradeButton::type)  // "type" names the component
      .Field("isRewarded", &UpgradeButton::isRewarded)
      .Field("rewardedPlacement", &UpgradeButton::rewardedPlacement)
      .Field("isFree", &UpgradeButton::isFree)
      .Method("OnClick", &UpgradeButton::OnClick);

  // SetPlayerSpeed and SetPlayerCapacity can be called by name, apart from the bought levels that
  // UpgradeManager reports. The controller and the inventory are separate references, one for each
  // of the two.
  registry.Register<PlayerUpgradeHandler>("PlayerUpgradeHandler")
      .Field("controller", &PlayerUpgradeHandler::controller)
      .Field("inventory", &PlayerUpgradeHandler::inventory)
      .Method("EnableSuperSpeed", &PlayerUpgradeHandler::EnableSuperSpeed)
      .Method("SetPlayerSpeed", &PlayerUpgradeHandler::SetPlayerSpeed)
      .Method("SetPlayerCapacity", &PlayerUpgradeHandler::SetPlayerCapacity);
  // Each working part of the tractor is a reference of its own. The super methods cover speed, saw
  // and vacuum; there is none for the drill in this list.
  registry.Register<TractorUpgradeHandler>("TractorUpgradeHandler")
      .Field("controller", &TractorUpgradeHandler::controller)
      .Field("sawBladeController", &TractorUpgradeHandler::sawBladeController)
      .Field("vacuumController", &TractorUpgradeHandler::vacuumController)
      .Field("drillController", &TractorUpgradeHandler::drillController)
      .Field("wheelRotator", &TractorUpgradeHandler::wheelRotator)
      .Method("EnableTractorSuperSpeed", &TractorUpgradeHandler::EnableTractorSuperSpeed)
      .Method("EnableTractorSuperSaw", &TractorUpgradeHandler::EnableTractorSuperSaw)
      .Method("EnableTractorSuperVacuum", &TractorUpgradeHandler::EnableTractorSuperVacuum);
  // The two assistants are fixed pairs of fields, not a list, in line with the Assistant1 and
  // Assistant2 categories in the enum. A third one would need new categories there and two more
  // fields here.
  registry.Register<AssistantUpgradeHandler>("AssistantUpgradeHandler")
      .Field("assistant1", &AssistantUpgradeHandler::assistant1)
      .Field("assistant2", &AssistantUpgradeHandler::assistant2)
      .Field("assistant1Inventory", &AssistantUpgradeHandler::assistant1Inventory)
      .Field("assistant2Inventory", &AssistantUpgradeHandler::assistant2Inventory);
  // Like the assistant handler, this one offers references and no methods, so nothing can be
  // triggered on it by name.
  registry.Register<ConverterUpgradeHandler>("ConverterUpgradeHandler")
      .Field("converter", &ConverterUpgradeHandler::converter)
      .Field("receiveStackerCountText", &ConverterUpgradeHandler::receiveStackerCountText);
}

void RegisterTutorial(engine::ComponentRegistry& registry) {
  // One entry describes one step. hasLine and cameraPanOnStart are flags that stand beside the
  // values they concern, so a step without a line or a pan can keep the other fields unset. The
  // three events let the data attach actions to the start, the end of the pan and the end of the
  // step.
  engine::RegisterStruct<TutorialData>("TutorialData")
      .Field("startDelay", &TutorialData::startDelay)
      .Field("hasLine", &TutorialData::hasLine)
      .Field("lineStart", &TutorialData::lineStart)
      .Field("lineEnd", &TutorialData::lineEnd)
      .Field("cameraPanOnStart", &TutorialData::cameraPanOnStart)
      .Field("virtualCamera", &TutorialData::virtualCamera)
      .Field("cameraPanDuration", &TutorialData::cameraPanDuration)
      .Field("onCamPanEnd", &TutorialData::onCamPanEnd)
      .Field("onTutorialStepStart", &TutorialData::onTutorialStepStart)
      .Field("onTutorialStepEnd", &TutorialData::onTutorialStepEnd);

  // isTutorial is a property, so a write by name runs SetIsTutorial instead of storing the flag
  // directly. tutorialIndex is a plain field, and setting it runs none of the methods below.
  // TutorialResourceCount exposes the size of the container, not its contents.
  registry.Register<TutorialManager>("TutorialManager")
      .Field("tutorialIndex", &TutorialManager::tutorialIndex)
      .Field("tutorialData", &TutorialManager::tutorialData)
      .Field("lineRenderer", &TutorialManager::lineRenderer)
      .Field("enableLineRenderer", &TutorialManager::enableLineRenderer)
      .Property("isTutorial", &TutorialManager::isTutorial, &TutorialManager::SetIsTutorial)
      .Derived(
          "TutorialResourceCount",
          [](const TutorialManager& t) { return static_cast<int>(t.tutorialResources.size()); })
      .Method("NextTutorial", &TutorialManager::NextTutorial)
      .Method("CheckTutorial", &TutorialManager::CheckTutorial)
      .Method("StartTutorial", &TutorialManager::StartTutorial)
      .Method("EndTutorial", &TutorialManager::EndTutorial);

  // The trees to watch are listed in the data, and checkInterval is a field here and in the next
  // class, set separately for each.
  registry.Register<TreeChopTutorial>("TreeChopTutorial")
      .Field("tractor", &TreeChopTutorial::tractor)
      .Field("tutorialTrees", &TreeChopTutorial::tutorialTrees)
      .Field("checkInterval", &TreeChopTutorial::checkInterval);
  // startCount is an ordinary member, but it is registered as derived so that it can be read by
  // name and not set from data.
  registry.Register<VacuumLogsTutorial>("VacuumLogsTutorial")
      .Field("tractor", &VacuumLogsTutorial::tractor)
      .Field("checkInterval", &VacuumLogsTutorial::checkInterval)
      .Derived("startCount", [](const VacuumLogsTutorial& v) { return v.startCount; });
  registry.Register<TutHand>("TutHand")
      .Field("handSprite", &TutHand::handSprite)
      .Field("handSprite2", &TutHand::handSprite2);
}

}  // namespace

// The helpers above are in an unnamed namespace and can be reached only from here, so a new helper
// has no effect until it is called in this list. The names can be resolved only after this has
// run, so it belongs before any data that uses them is loaded.
void RegisterProgressionComponents() {
  // Held by reference, so all the helpers add to the one shared registry and not to a copy.
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
  RegisterPlayerLevel(registry);
  RegisterTasks(registry);
  RegisterLocks(registry);
  RegisterAreasAndRegions(registry);
  RegisterUpgrades(registry);
  RegisterTutorial(registry);
  // The boosters have a registration function of their own, which takes no registry argument;
  // calling it here lets one call cover the whole progression group.
  RegisterBoosterComponents();
}

}  // namespace woodyard
