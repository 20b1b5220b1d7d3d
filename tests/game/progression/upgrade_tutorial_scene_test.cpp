// A scene written from the class and field names loads the upgrades, the assistants and the
// tutorial with their references and events wired, and they run: what the region scenes will use.
#include <gtest/gtest.h>

#include "engine/assets/scene_loader.h"
#include "engine/nav/nav_agent.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/production/assistant_ai.h"
#include "game/production/assitant_manager.h"
#include "game/production/inventory.h"
#include "game/progression/currency_manager.h"
#include "game/progression/tutorial_manager.h"
#include "game/progression/tutorial_markers.h"
#include "game/progression/upgrade_manager.h"
#include "game/ui/upgrade_panel.h"
#include "tests/game/progression/progression_test_support.h"

namespace woodyard {
namespace {

// Keys must match class and field names exactly, spelling included. Managers refers to Helper,
// Guide and Hand, which come later in the array, so references can be resolved only once the
// objects exist. A "ref" with no "component" leaves the choice to the field's type, as with agent
// and inventory. Hand starts inactive so that the first tutorial step's event has a visible
// effect. The row sets just its level text and cash button, so a refresh has to cope with the
// other fields unset.
constexpr const char* kScene = R"({
  "name": "UpgradeScene",
  "objects": [
    { "name": "Managers", "components": [
        { "type": "GameManager", "saveKeyPrefix": "R1" },
        { "type": "PanelManager" },
        { "type": "CurrencyManager" },
        { "type": "UpgradeManager", "upgradeData": { "asset": "data/upgrades.json" } },
        { "type": "AssitantManager", "assistants": [ { "ref": "Helper", "component": "AssistantAi" } ] },
        { "type": "AssistantUpgradeHandler",
          "assistant1": { "ref": "Helper", "component": "AssistantAi" },
          "assistant1Inventory": { "ref": "Helper", "component": "Inventory" } },
        { "type": "TutorialManager", "lineRenderer": { "ref": "Guide", "component": "LineRenderer" },
          "tutorialData": [
            { "startDelay": 0, "hasLine": true, "lineStart": { "ref": "Helper" },
              "lineEnd": { "ref": "Guide" },
              "onTutorialStepStart": [ { "ref": "Hand", "method": "SetActive", "args": [true] } ] },
            { "startDelay": 1 } ] } ] },
    { "name": "Helper", "position": [2, 0, 0], "components": [
        { "type": "NavAgent", "radius": 0.4, "avoidancePriority": 40 },
        { "type": "Inventory" },
        { "type": "AssistantAi", "agent": { "ref": "Helper" }, "inventory": { "ref": "Helper" },
          "collectionPointPickStrategy": "FirstAvailable", "postDropInterval": [0.5, 1] } ] },
    { "name": "Guide", "position": [0, 0, 5], "components": [ { "type": "LineRenderer" } ] },
    { "name": "Hand", "active": false, "components": [ { "type": "Image" }, { "type": "TutHand",
        "handSprite": "hand1", "handSprite2": "hand2" } ] },
    { "name": "Panel", "components": [
        { "type": "UpgradePanel", "upgradeManager": { "ref": "Managers" }, "isCombinedPanel": true,
          "uiBindings": [ { "categoryType": "Assistant1Speed",
                            "uiItem": { "ref": "Panel/Row", "component": "UpgradeUiItem" } } ] } ],
      "children": [
        { "name": "Row", "components": [
            { "type": "UpgradeUiItem", "levelText": { "ref": "Panel/Row/Level", "component": "Text" },
              "buyWithCashButton": { "ref": "Panel/Row/Buy", "component": "Button" } } ],
          "children": [
            { "name": "Level", "components": [ { "type": "Text" } ] },
            { "name": "Buy", "components": [
                { "type": "Button" },
                { "type": "UpgradeButton", "upgradePanel": { "ref": "Panel" },
                  "categoryType": "Assistant1Speed", "isRewarded": false } ] } ] } ] }
  ]
})";

// Adds nothing to the base fixture; it gives the scene test a suite name of its own.
class UpgradeTutorialSceneTest : public test::ProgressionTest {};

TEST_F(UpgradeTutorialSceneTest, ASceneWrittenFromTheNamesLoadsAndRuns) {
  engine::Scene& scene = world().ResetActiveScene("UpgradeScene", 2);
  // Fatal on failure, with the last log line as the message, because every lookup below needs the
  // loaded objects.
  ASSERT_TRUE(engine::SceneLoader::LoadJson(world(), scene, engine::Json::parse(kScene), "test"))
      << log_.Lines().back().text;
  // Lets the components start and the first tutorial step, whose delay is 0, begin before anything
  // is checked.
  Frames(2);

  UpgradeManager* upgrades = UpgradeManager::instance.get();
  ASSERT_NE(upgrades, nullptr);
  ASSERT_NE(AssitantManager::instance.get(), nullptr);
  auto* helper = world().FindObject("Helper")->GetComponent<AssistantAi>();
  // Compared with the manager's value and not with a number, so retuning the shipped table does
  // not break the test. It holds only if the handler's references to Helper were wired.
  EXPECT_FLOAT_EQ(helper->agent->speed,
                  upgrades->GetCurrentValue(UpgradeCategoryType::Assistant1Speed));
  // A plain number and an enum written by name, both different kinds of field the loader has to
  // convert.
  EXPECT_EQ(helper->agent->avoidancePriority, 40);
  EXPECT_EQ(helper->collectionPointPickStrategy, PointPickStrategy::FirstAvailable);

  TutorialManager* tutorial = TutorialManager::instance.get();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_EQ(tutorial->tutorialData.size(), 2u);
  // Step 0 has hasLine set; step 1 does not, so this also shows that the tutorial is still on its
  // first step.
  EXPECT_TRUE(tutorial->enableLineRenderer);
  EXPECT_TRUE(world().FindObject("Hand")->activeSelf()) << "step 0's start event";

  // Enough for the first purchase, since the upgrade tests cap the price of entry 1 in the shipped
  // tables at 150.
  CurrencyManager::SetCash(1000);
  auto* button = world().FindObject("Panel/Row/Buy")->GetComponent<UpgradeButton>();
  // Runs the whole chain within one call: button to panel, panel to manager, and the new value on
  // to the agent's speed. No frame passes before the checks.
  button->OnClick();
  EXPECT_EQ(upgrades->GetUpgradeIndex(UpgradeCategoryType::Assistant1Speed), 1);
  EXPECT_FLOAT_EQ(helper->agent->speed,
                  upgrades->GetCurrentValue(UpgradeCategoryType::Assistant1Speed));
  // At index 1 the row offers entry 2, level 3. This needs a third entry in the shipped table;
  // with two, the row would stay at "Lv.2".
  EXPECT_EQ(world().FindObject("Panel/Row/Level")->GetComponent<engine::Text>()->text, "Lv.3");
}

}  // namespace
}  // namespace woodyard
