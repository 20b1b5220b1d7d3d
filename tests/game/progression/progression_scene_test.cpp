// A scene written from the class and field names loads with every progression component wired:
// what a region scene will use.
#include <gtest/gtest.h>

#include "engine/assets/scene_loader.h"
#include "engine/ui/button.h"
#include "game/progression/area_unlock_manager.h"
#include "game/progression/currency_manager.h"
#include "game/progression/locked_object.h"
#include "game/progression/player_level_manager.h"
#include "game/progression/task_manager.h"
#include "game/progression/unlock_progress_trigger_pad.h"
#include "game/ui/area_unlock_panel.h"
#include "game/ui/map_panel.h"
#include "game/ui/player_level_up_panel.h"
#include "game/ui/priced_object_unlock_button.h"
#include "game/ui/region_button.h"
#include "game/ui/task_item_ui.h"
#include "tests/game/progression/progression_test_support.h"

namespace woodyard {
namespace {

// References are paths from a root object, and some point forward: the managers name Hud, LevelUp
// and Grove before those objects appear, so loading must not depend on their order. "ROW" is a
// placeholder that the test replaces with a real template path. The type, field and method names
// here must match the registered ones, so renaming one in the code means changing it here too.
constexpr const char* kScene = R"({
  "name": "ProgressionScene",
  "objects": [
    { "name": "Managers", "components": [
        { "type": "GameManager", "saveKeyPrefix": "R1" },
        { "type": "PanelManager" },
        { "type": "CurrencyManager" },
        { "type": "PlayerLevelManager", "levelText": { "ref": "Hud/Level", "component": "Text" },
          "xpBarFiller": { "ref": "Hud/Bar", "component": "Image" },
          "levelUpPanel": { "ref": "LevelUp", "component": "PlayerLevelUpPanel" },
          "baseLevelMaxRequiredXp": 100, "incrementXpBetweenLevels": 50, "starsPerXpAdd": 5,
          "starsParent": { "ref": "Hud" }, "xpTargetTransform": { "ref": "Hud/Bar" },
          "spawnRadius": 100, "animDuration": 0.7 },
        { "type": "TaskManager", "taskDatabase": { "asset": "data/tasks.json" }, "tasksToSpawn": 3,
          "listParent": { "ref": "Hud/Tasks" }, "taskItemUiPrefab": { "template": "ROW" } },
        { "type": "AreaUnlockManager",
          "areaUnlocks": [ { "ref": "Grove", "component": "PricedLockedObject" } ] } ] },
    { "name": "Hud", "children": [
        { "name": "Level", "components": [ { "type": "Text" } ] },
        { "name": "Bar", "components": [ { "type": "Image" } ] },
        { "name": "Tasks" } ] },
    { "name": "LevelUp", "components": [
        { "type": "PlayerLevelUpPanel", "panelUi": { "ref": "LevelUp/Ui" },
          "levelText": { "ref": "LevelUp/Ui", "component": "Text" } } ],
      "children": [ { "name": "Ui", "active": false, "components": [ { "type": "Text" } ] } ] },
    { "name": "Grove", "components": [
        { "type": "PricedLockedObject", "id": "Grove", "price": 120, "unlockName": "Grove",
          "objectsToEnable": [ { "ref": "GroveTrees" } ], "objectsToDisable": [],
          "objectsToDisableOnStartIfLock": [], "analyticEvent": "Area_Grove",
          "unlockSound": "unlock" } ] },
    { "name": "GroveTrees", "active": false },
    { "name": "GrovePad", "components": [
        { "type": "BoxCollider", "isTrigger": true },
        { "type": "UnlockProgressTriggerPad", "playerTag": "Player",
          "lockedObject": { "ref": "Grove", "component": "PricedLockedObject" },
          "priceText": { "ref": "GrovePad/Price", "component": "Text" }, "unlockDuration": 2 } ],
      "children": [ { "name": "Price", "components": [ { "type": "Text" } ] } ] },
    { "name": "GroveButton", "components": [
        { "type": "PricedObjectUnlockButton",
          "lockedObject": { "ref": "Grove", "component": "PricedLockedObject" } },
        { "type": "Button", "onClick": [
            { "ref": "GroveButton", "component": "PricedObjectUnlockButton", "method": "OnClick" } ] } ] },
    { "name": "AreaPanel", "components": [
        { "type": "AreaUnlockPanel", "panelUi": { "ref": "AreaPanel/Ui" } } ],
      "children": [ { "name": "Ui", "active": false } ] },
    { "name": "Map", "components": [
        { "type": "MapPanel", "panelUi": { "ref": "Map/Ui" }, "normalizePos": -1 } ],
      "children": [
        { "name": "Ui", "active": false, "children": [
            { "name": "Region2", "components": [
                { "type": "RegionButton", "sceneIndex": 3,
                  "lockedObject": { "ref": "Grove", "component": "PricedLockedObject" },
                  "analyticEvent": "Region_2", "loadingPanel": { "ref": "Loading" } } ] } ] } ] },
    { "name": "Loading", "active": false }
  ]
})";

// Adds nothing to the base fixture, whose constructor registers the engine, UI, audio and game
// components. The loader needs those registrations to turn the "type" names of the scene into
// components.
class ProgressionSceneTest : public test::ProgressionTest {};

// Goes through the whole chain: load the JSON, run one frame, check that the references arrived,
// then buy the area by pressing its button.
TEST_F(ProgressionSceneTest, ASceneWrittenFromTheNamesLoadsAndRuns) {
  // The template has to exist on disk before the scene is loaded. Its path depends on the scratch
  // folder and is known only at run time, which is why the scene text cannot contain it.
  const std::string row =
      WriteTemplate("row", R"({ "name": "Row", "components": [ { "type": "TaskItemUi" } ] })");
  std::string text = kScene;
  // Replaces the three letters of the first match. The search is case-sensitive and "ROW" occurs
  // once in the text, so the template path lands in taskItemUiPrefab.
  text.replace(text.find("ROW"), 3, row);
  // Clears away the managers made by the fixture's constructor. The loaded scene brings its own
  // GameManager and PanelManager, so the inherited managers and panels pointers must not be used
  // from here on.
  engine::Scene& scene = world().ResetActiveScene("ProgressionScene", 2);
  // An assertion that ends the test, since the lines below dereference objects that exist only
  // after a successful load.
  ASSERT_TRUE(engine::SceneLoader::LoadJson(world(), scene, engine::Json::parse(text), "test"));
  // One frame lets the components do their first-frame work: the task rows, the HUD level and the
  // pad's price text checked below all depend on it.
  Frames(1);

  TaskManager* tasks = TaskManager::instance.get();
  ASSERT_NE(tasks, nullptr);
  // The number comes from tasksToSpawn in the scene, so the database has to offer at least three
  // tasks.
  EXPECT_EQ(tasks->taskItemsInProgress.size(), 3u) << "three rows from the shipped database";
  ASSERT_NE(PlayerLevelManager::instance.get(), nullptr);
  // Nothing has been saved, so the level is the starting 1; seeing it in the text shows that the
  // reference to Hud/Level was resolved.
  EXPECT_EQ(PlayerLevelManager::instance->levelText->text, "1");
  AreaUnlockManager* areas = AreaUnlockManager::instance.get();
  ASSERT_NE(areas, nullptr);
  // Grove is the sole entry of areaUnlocks and is still locked, which makes it the current area.
  PricedLockedObject* grove = areas->GetCurrentArea();
  ASSERT_NE(grove, nullptr);
  EXPECT_EQ(grove->price, 120);
  auto* pad = scene.FindPath("GrovePad")->GetComponent<UnlockProgressTriggerPad>();
  // The pad has no price of its own in the scene; 120 reaches its text through the reference to
  // Grove.
  EXPECT_EQ(pad->priceText->text, "120");

  // The starting 60 is not enough; the button's binding reaches OnClick.
  auto* button = scene.FindPath("GroveButton")->GetComponent<engine::Button>();
  CurrencyManager::SetCash(500);
  // Press runs the onClick list, where the target is given by object path, component type and
  // method name. A true result alone does not prove the purchase, so the lock, the trees and the
  // cash are checked as well.
  EXPECT_TRUE(button->Press());
  EXPECT_FALSE(grove->Locked());
  // GroveTrees starts inactive in the scene and is listed in objectsToEnable, so it is the unlock
  // that turns it on.
  EXPECT_TRUE(scene.FindPath("GroveTrees")->activeSelf());
  // 500 - 120 = 380: the price is taken once.
  EXPECT_EQ(CurrencyManager::Cash(), 380);
}

}  // namespace
}  // namespace woodyard
