// Boosters: the timer and expiry texts, the manager's effects, refusals and end announcement, the
// money box's one payment (kept when the scene is left early), the spawner's eligibility, cycles,
// lifetimes with the pause on a pickup, placement, and the reward paths with their late rewards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/scene_loader.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/storage/save_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/control/control_switcher.h"
#include "game/control/movement_input.h"
#include "game/control/player_controller.h"
#include "game/production/assistant_ai.h"
#include "game/production/assitant_manager.h"
#include "game/production/tractor_tools_manager.h"
#include "game/progression/booster_collectible.h"
#include "game/progression/booster_manager.h"
#include "game/progression/booster_spawner.h"
#include "game/progression/currency_manager.h"
#include "game/progression/upgrade_handlers.h"
#include "game/ui/booster_button_ui.h"
#include "game/ui/booster_reward_ui_panel.h"
#include "game/ui/booster_timer_ui.h"
#include "tests/game/progression/progression_test_support.h"

namespace woodyard {
namespace {

using T = BoosterType;

// Wires the booster classes by hand instead of loading a scene. The manager sits on the base
// fixture's `managers` object, while timer rows and a spawner are added by the tests that need
// them, so a test can also check what happens without them.
class BoosterTest : public test::ProgressionTest {
 protected:
  BoosterTest() {
    // A fixed seed makes whatever the spawner draws from engine::Random repeat from run to run.
    engine::Random::InitState(7);
    boosters = managers->AddComponent<BoosterManager>();
    // The event is static and outlives the fixture, and the lambda captures `this`. It is
    // therefore registered with an owner, and the destructor removes it by that owner; without
    // that, a later test's booster would write into a destroyed fixture.
    BoosterManager::OnBoosterCompleted.Add([this](BoosterType t) { completed.push_back(t); }, this);
    // Controllers on an inactive object: only their fields are used here.
    engine::GameObject* bodies = world().CreateObject("Bodies");
    bodies->SetActive(false);
    workerController =
        world().CreateObject("Worker", &bodies->transform())->AddComponent<PlayerController>();
    tractorController =
        world().CreateObject("Tractor", &bodies->transform())->AddComponent<PlayerController>();
    tractorController->type = ControllableType::Tractor;
    // The manager reaches the controllers through these two handlers, so the tests read an effect
    // as `superSpeedEnabled` on the worker's or the tractor's controller.
    playerHandler = bodies->AddComponent<PlayerUpgradeHandler>();
    playerHandler->controller = workerController;
    tractorHandler = bodies->AddComponent<TractorUpgradeHandler>();
    tractorHandler->controller = tractorController;
    boosters->playerUpgradeHandler = playerHandler;
    boosters->tractorUpgradeHandler = tractorHandler;
    // The switcher starts on the worker. Tests of tractor offers set `currentControllable` to the
    // tractor before a cycle runs, because eligibility is read from it.
    switcher = bodies->AddComponent<ControlSwitcher>();
    switcher->currentControllable = workerController;
    tractorTools = bodies->AddComponent<TractorToolsManager>();

    hud = world().CreateObject("Hud");
    hud->AddComponent<engine::Canvas>();
    // Parent of both the timer rows and the spawner's buttons. Button() looks up the path
    // "Hud/Column/...", so renaming either object breaks that lookup.
    column = world().CreateObject("Column", &hud->transform());
    column->AddComponent<engine::RectTransform>();
  }
  ~BoosterTest() override { BoosterManager::OnBoosterCompleted.RemoveOwner(this); }

  BoosterTimerUIManager* AddTimerRows() {
    auto* rows = managers->AddComponent<BoosterTimerUIManager>();
    rows->boosterTimerUIParent = &column->transform();
    rows->boosterTimerUIPrefab = engine::TemplateRef("templates/booster_timer_row.json");
    return rows;
  }

  // An entry with a 30 second effect and neither spawn points nor a radius; AddSpawner supplies a
  // point unless the test sets one of them. The tag must match the one Walker() carries.
  static BoosterData Data(BoosterType type, std::string name = "") {
    BoosterData d;
    d.type = type;
    d.name = name.empty() ? std::string(BoosterTypeName(type)) : name;
    d.uiName = d.name;
    d.description = "about " + d.name;
    d.icon = "booster_money_box";
    d.playerTag = "Player";
    d.duration = 30;
    d.rewardAdPlacement = "Booster_test";
    return d;
  }

  // A spawner with the real pickup and button templates and one spawn point per entry.
  BoosterSpawner* AddSpawner(std::vector<BoosterData> data) {
    engine::GameObject* spot = world().CreateObject("Spot");
    spot->transform().SetPosition({2, 0, 20});
    // Entries with a radius or points of their own keep them. The others get the spot at (2, 0,
    // 20), which the pickup position test expects.
    for (BoosterData& d : data)
      if (d.spawnRadius <= 0 && d.spawnPoints.empty()) d.spawnPoints = {&spot->transform()};
    engine::GameObject* panelObject = world().CreateObject("RewardPanel", &hud->transform());
    rewardPanel = panelObject->AddComponent<BoosterRewardUiPanel>();
    for (const char* child : {"Name", "Description", "Timer"})
      world().CreateObject(child, &panelObject->transform())->AddComponent<engine::Text>();
    rewardPanel->boosterNameText =
        world().FindObject("Hud/RewardPanel/Name")->GetComponent<engine::Text>();
    rewardPanel->boosterDescriptionText =
        world().FindObject("Hud/RewardPanel/Description")->GetComponent<engine::Text>();
    rewardPanel->boosterTimerText =
        world().FindObject("Hud/RewardPanel/Timer")->GetComponent<engine::Text>();

    // Tests run one frame after this before they count cycles or time, so that the spawner has
    // started and its first delay is running.
    auto* s = world().CreateObject("Spawner")->AddComponent<BoosterSpawner>();
    s->boosterManager = boosters;
    s->boosterPrefab = engine::TemplateRef("templates/booster_pickup.json");
    s->boosterButtonPrefab = engine::TemplateRef("templates/booster_button.json");
    s->controlSwitcher = switcher;
    s->tractorToolsManager = tractorTools;
    s->boosterRewardUiPanel = rewardPanel;
    s->uiButtonParent = &column->transform();
    s->boosterDataList = std::move(data);
    spawner = s;
    return s;
  }

  // Finds inactive objects too (the `true`). An ended pickup is switched off first and destroyed
  // later, so a non-null result does not mean the offer is still live; check `isActive` or the
  // live count for that.
  BoosterCollectible* Pickup(BoosterType type) {
    engine::GameObject* o = world().FindObject(BoosterSpawner::OfferName(type), true);
    return o ? o->GetComponent<BoosterCollectible>() : nullptr;
  }
  // Pickups and buttons share OfferName(), so the button is looked up by its full path under the
  // column.
  BoosterButtonUi* Button(BoosterType type) {
    engine::GameObject* o =
        world().FindObject("Hud/Column/" + BoosterSpawner::OfferName(type), true);
    return o ? o->GetComponent<BoosterButtonUi>() : nullptr;
  }

  // A worker that can stand on a pad: tagged, with a collider and a (still) stick.
  engine::CapsuleCollider* Walker() {
    // Returns the collider because the tests call OnTriggerEnter and OnTriggerExit with it
    // directly, without moving bodies through the physics.
    engine::GameObject* w = world().CreateObject("Walker");
    w->tag = "Player";
    w->AddComponent<MovementInput>();
    return w->AddComponent<engine::CapsuleCollider>();
  }

  BoosterManager* boosters = nullptr;
  PlayerController* workerController = nullptr;
  PlayerController* tractorController = nullptr;
  PlayerUpgradeHandler* playerHandler = nullptr;
  TractorUpgradeHandler* tractorHandler = nullptr;
  ControlSwitcher* switcher = nullptr;
  TractorToolsManager* tractorTools = nullptr;
  engine::GameObject* hud = nullptr;
  engine::GameObject* column = nullptr;
  BoosterRewardUiPanel* rewardPanel = nullptr;
  BoosterSpawner* spawner = nullptr;
  // Types in the order their ends were announced, which can differ from the order they were
  // started in.
  std::vector<BoosterType> completed;
};

// ---- texts ----

TEST(BoosterTextTest, TimerRowsAndTheOfferPanelReadAsWritten) {
  struct Case {
    float remaining;
    const char* text;
  };
  // Fractions are dropped, not rounded: 95.4 becomes 95 s, that is 1 min 35 s. Negative time reads
  // as zero, and minutes run past 59 without an hours part, so 6000 s is "100:00".
  for (const Case& c : std::vector<Case>{{95.4f, "01:35"},
                                         {600, "10:00"},
                                         {59.9f, "00:59"},
                                         {0.5f, "00:00"},
                                         {-0.01f, "00:00"},
                                         {3599.9f, "59:59"},
                                         {6000, "100:00"}})
    EXPECT_EQ(BoosterTimerUI::TimerText(c.remaining), c.text) << c.remaining;

  struct Expiry {
    float duration;
    const char* text;
  };
  // The seconds part is left out when it is zero, so 60 gives "1m" and 90 gives "1m30s". The empty
  // text depends on the duration before truncation: 0.5 is above zero and still reads "0m", while
  // 0 and below give nothing.
  for (const Expiry& c : std::vector<Expiry>{{90, "Expires in 1m30s"},
                                             {60, "Expires in 1m"},
                                             {30, "Expires in 0m30s"},
                                             {90.7f, "Expires in 1m30s"},
                                             {0.5f, "Expires in 0m"},
                                             {0, ""},
                                             {-5, ""}})
    EXPECT_EQ(BoosterRewardUiPanel::ExpiresText(c.duration), c.text) << c.duration;
}

// ---- manager ----

TEST_F(BoosterTest, ABoosterSwitchesItsEffectCountsDownInItsRowAndAnnouncesItsEnd) {
  AddTimerRows();
  Frames(1);
  ASSERT_NE(boosters->ActivateBooster(T::PlayerSpeed, 1.5f), nullptr);
  EXPECT_TRUE(log_.Contains("Booster PlayerSpeed started for 1.5 seconds."));
  EXPECT_TRUE(workerController->superSpeedEnabled);
  EXPECT_TRUE(boosters->IsBoosterActive(T::PlayerSpeed));
  auto* rows = BoosterTimerUIManager::Instance.get();
  ASSERT_EQ(rows->RowCount(), 1);
  auto* row = column->transform().children().front()->gameObject().GetComponent<BoosterTimerUI>();
  EXPECT_EQ(row->icon->sprite, "") << "no playerSpeedIcon set";
  EXPECT_EQ(row->timerText->text, "00:00") << "the template's text until the first tick";
  Frames(1);
  // A little under 1.5 s is left after one tick, and the fraction is dropped.
  EXPECT_EQ(row->timerText->text, "00:01");

  Seconds(1.5f);
  EXPECT_TRUE(log_.Contains("Booster PlayerSpeed completed."));
  EXPECT_FALSE(workerController->superSpeedEnabled);
  EXPECT_EQ(boosters->ActiveBoosterCount(), 0);
  EXPECT_EQ(rows->RowCount(), 0);
  EXPECT_EQ(completed, std::vector<BoosterType>{T::PlayerSpeed});

  // Tractor effects through its handler, and a duration of 0 ends in the next frame's tick.
  ASSERT_NE(boosters->ActivateBooster(T::TractorSpeed, 0), nullptr);
  // The effect is on as soon as ActivateBooster returns, even with a duration of 0; the end waits
  // for the tick, so the caller still gets a valid booster back.
  EXPECT_TRUE(tractorController->superSpeedEnabled);
  Frames(1);
  EXPECT_FALSE(tractorController->superSpeedEnabled);
  EXPECT_EQ(completed.size(), 2u);
}

TEST_F(BoosterTest, ADuplicateIsRefusedWithItsLineAndChangesNothing) {
  AddTimerRows();
  boosters->ActivateBooster(T::PlayerSpeed, 10);
  boosters->ActivateBooster(T::TractorSaw, 3);
  Seconds(1);
  // PlayerSpeed was started first and is at the front of the list. The refused call asks for 20 s,
  // so an unchanged remaining time shows that a duplicate neither extends nor restarts the running
  // booster.
  const float left = boosters->activeBoosters.front()->RemainingTime();
  EXPECT_EQ(boosters->ActivateBooster(T::PlayerSpeed, 20), nullptr);
  EXPECT_EQ(log_.Count("Booster PlayerSpeed is already active, ignoring duplicate."), 1);
  EXPECT_EQ(log_.Count("Booster PlayerSpeed started"), 1);
  EXPECT_FLOAT_EQ(boosters->activeBoosters.front()->RemainingTime(), left);
  EXPECT_EQ(BoosterTimerUIManager::Instance->RowCount(), 2);

  // Different types overlap and each ends once.
  Seconds(10);
  // Eleven seconds have passed in total, beyond both durations. The 3 s saw ends before the 10 s
  // speed although it was started second.
  EXPECT_EQ(completed, (std::vector<BoosterType>{T::TractorSaw, T::PlayerSpeed}));
}

TEST_F(BoosterTest, MissingRowsOrAssistantRegistryAreLoggedAndTheBoosterStillRuns) {
  Frames(1);
  // Neither the timer rows nor the assistant registry was added. Both are optional to the manager:
  // it logs each absence, and the booster must still run and announce its end.
  ASSERT_NE(boosters->ActivateBooster(T::SuperAssistant, 1), nullptr);
  EXPECT_TRUE(log_.Contains("no BoosterTimerUIManager"));
  EXPECT_TRUE(log_.Contains("no AssitantManager"));
  EXPECT_TRUE(boosters->IsBoosterActive(T::SuperAssistant));
  Seconds(1.1f);
  EXPECT_EQ(completed, std::vector<BoosterType>{T::SuperAssistant});
}

TEST_F(BoosterTest, TheSuperAssistantComesOutWhereItsTemplateStandsAndGoesAtTheEnd) {
  // The position stands in the template and nowhere else in the test, so finding the helper at (3,
  // 0, 4) shows that spawning keeps the template's own place.
  const std::string file = WriteTemplate(
      "helper",
      R"({ "name": "Helper", "position": [3, 0, 4], "components": [ { "type": "AssistantAi" } ] })");
  auto* registry = managers->AddComponent<AssitantManager>();
  registry->specialAssistant = engine::TemplateRef(file);
  AddTimerRows();
  Frames(1);
  boosters->ActivateBooster(T::SuperAssistant, 1);
  AssistantAi* helper = registry->spawnedSpecialAssistant.get();
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->transform().position(), (engine::Vec3{3, 0, 4}));
  Seconds(1.1f);
  // The reference reads as empty once the helper is destroyed, and the registry's list must be
  // empty as well, so that no entry for a destroyed assistant stays behind.
  EXPECT_FALSE(registry->spawnedSpecialAssistant);
  EXPECT_EQ(registry->assistants.size(), 0u);
}

// ---- money box ----

TEST_F(BoosterTest, TheMoneyBoxPays1000OnceWhenItsIconsLand) {
  // With a cash icon template set, the payment has three visible stages: saved when the box
  // starts, handed over when it ends, and added to Cash() when the icons land.
  auto* cash = managers->AddComponent<CurrencyManager>();
  cash->cashPrefab = engine::TemplateRef("templates/cash_icon.json");
  AddTimerRows();
  Frames(1);
  const int start = CurrencyManager::Cash();
  boosters->ActivateBooster(T::MoneyBox, 1);
  Frames(1);
  EXPECT_EQ(CurrencyManager::Cash(), start) << "paid at the end, not the start";
  // The saved sum runs ahead of the shown one while a box is active. With a start of 0, the save
  // already holds 1000 while Cash() still returns 0. The next test depends on this when it leaves
  // the scene early.
  EXPECT_EQ(engine::SaveFile::Load("R1Cash", 0), start + 1000) << "but already saved";

  Seconds(1);
  EXPECT_EQ(completed, std::vector<BoosterType>{T::MoneyBox});
  EXPECT_EQ(CurrencyManager::Cash(), start) << "the icons are still flying";
  Seconds(3);
  EXPECT_EQ(CurrencyManager::Cash(), start + 1000);
  Seconds(2);
  EXPECT_EQ(CurrencyManager::Cash(), start + 1000);
  EXPECT_EQ(engine::SaveFile::Load("R1Cash", 0), start + 1000);

  // A second box pays a second time, once again.
  boosters->ActivateBooster(T::MoneyBox, 0);
  Seconds(4);
  // The total is checked against the start of the test, so 2000 covers both boxes; a first box
  // paid twice would show up here as well.
  EXPECT_EQ(CurrencyManager::Cash(), start + 2000);
}

TEST_F(BoosterTest, LeavingTheSceneBeforeTheMoneyBoxEndsKeepsItsPayment) {
  managers->AddComponent<CurrencyManager>();
  Frames(1);
  const int start = CurrencyManager::Cash();
  boosters->ActivateBooster(T::MoneyBox, 30);
  // Two of the box's frames have run, far from its 30 s, so the payment can reach the next world
  // through the save alone.
  Frames(2);

  NextWorld();
  // The new world gets managers of its own. The prefix must be the same "R1", because it is part
  // of the key the cash was saved under ("R1Cash").
  world().CreateObject("Managers")->AddComponent<GameManager>()->saveKeyPrefix = "R1";
  world().FindObject("Managers")->AddComponent<CurrencyManager>();
  Frames(2);
  EXPECT_EQ(CurrencyManager::Cash(), start + 1000);
  EXPECT_EQ(CurrencyManager::Incoming(), 0);
  // Longer than the box's 30 s, so an end carried over from the old world would have paid by now.
  Seconds(40);
  EXPECT_EQ(CurrencyManager::Cash(), start + 1000) << "never paid twice";
}

// ---- spawner ----

TEST_F(BoosterTest, EligibleTypesFollowTheControlledBody) {
  // The data list is empty on purpose: eligibility depends on the controlled body alone, and
  // whether a type has data is checked separately. PlayerSpeed appears in neither list, and with
  // no body nothing is eligible.
  AddSpawner({});
  EXPECT_EQ(spawner->GetEligibleBoosters(),
            (std::vector<BoosterType>{T::SuperAssistant, T::MoneyBox}));
  switcher->currentControllable = tractorController;
  EXPECT_EQ(spawner->GetEligibleBoosters(),
            (std::vector<BoosterType>{T::TractorSpeed, T::TractorSaw, T::TractorVacuum}));
  switcher->currentControllable = nullptr;
  EXPECT_TRUE(spawner->GetEligibleBoosters().empty());
}

TEST_F(BoosterTest, MissingAndTwiceListedTypesAreLoggedAndTheFirstEntryWins) {
  AddSpawner({Data(T::MoneyBox, "First box"), Data(T::MoneyBox, "Second box")});
  Frames(1);
  EXPECT_TRUE(log_.Contains(
      "BoosterSpawner: booster type MoneyBox is listed twice in boosterDataList; entry 1 "
      "skipped, entry 0 kept"));
  // These four and MoneyBox are the types GetEligibleBoosters can return, so each one without an
  // entry is reported.
  for (const char* type : {"SuperAssistant", "TractorSpeed", "TractorSaw", "TractorVacuum"})
    EXPECT_TRUE(log_.Contains(std::string("booster type ") + type + " has no entry")) << type;
  EXPECT_FALSE(log_.Contains("PlayerSpeed has no entry")) << "never offered, so not missed";

  Seconds(5);
  BoosterCollectible* pickup = Pickup(T::MoneyBox);
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(pickup->boosterData.name, "First box");
  // A cycle offers one type as a pickup and another as a button. MoneyBox takes the pickup, and
  // SuperAssistant, though eligible, has no entry to build a button from.
  EXPECT_EQ(spawner->LiveButtonCount(), 0) << "the assistant has no data and is never a button";
  EXPECT_EQ(Pickup(T::SuperAssistant), nullptr);
}

TEST_F(BoosterTest, OffersComeEveryCycleLastTheirLifetimeAndPauseWhileStoodOn) {
  AddSpawner({Data(T::MoneyBox)});
  Frames(1);
  // The two waits bracket the 5 s delay: nothing at 4.9 s, a pickup at 5.1 s.
  Seconds(4.9f);
  EXPECT_EQ(spawner->LiveCollectibleCount(), 0) << "5 s after the start";
  Seconds(0.2f);
  BoosterCollectible* pickup = Pickup(T::MoneyBox);
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(pickup->gameObject().transform().position(), (engine::Vec3{2, 0, 20}));
  EXPECT_FLOAT_EQ(pickup->lifetime, 8);
  ASSERT_TRUE(pickup->timerText && pickup->filler);
  // The pickup template has a child for each type's model, named after the type, and the offer
  // switches on its own one.
  ASSERT_NE(world().FindObject("Collectible_MoneyBox/MoneyBox"), nullptr);
  EXPECT_TRUE(world().FindObject("Collectible_MoneyBox/MoneyBox")->activeSelf());
  EXPECT_FALSE(world().FindObject("Collectible_MoneyBox/SuperAssistant", true)->activeSelf());

  Seconds(5);
  // The pickup had already lived about 0.1 s before this wait, so roughly 2.9 s of its 8 are left.
  // The tolerances cover that, and the text shows 3, not the truncated 2.
  EXPECT_NEAR(pickup->remainingTime, 3, 0.15f);
  EXPECT_EQ(pickup->timerText->text, "3");
  EXPECT_NEAR(pickup->filler->fillAmount, 3.0f / 8, 0.02f);

  // Standing on it stops the countdown; the panel opens and shows this pickup.
  engine::CapsuleCollider* walker = Walker();
  pickup->OnTriggerEnter(*walker);
  // The wait that follows is longer than the whole 8 s lifetime, so a countdown that was merely
  // slowed would fail too.
  const float held = pickup->remainingTime;
  Seconds(20);
  EXPECT_FLOAT_EQ(pickup->remainingTime, held);
  EXPECT_TRUE(rewardPanel->isOpen);
  EXPECT_EQ(rewardPanel->collectible.get(), pickup);
  EXPECT_EQ(rewardPanel->boosterNameText->text, "MoneyBox");
  EXPECT_EQ(rewardPanel->boosterDescriptionText->text, "about MoneyBox");
  // The panel shows how long the booster will run, 30 s from its data, and not the time left on
  // the pickup.
  EXPECT_EQ(rewardPanel->boosterTimerText->text, "Expires in 0m30s");

  // Walking off closes the panel and the countdown resumes from where it stood.
  pickup->OnTriggerExit(*walker);
  EXPECT_FALSE(rewardPanel->isOpen);
  Seconds(held - 0.1f);
  EXPECT_TRUE(pickup->isActive);
  Seconds(0.2f);
  EXPECT_FALSE(pickup->isActive);
  // An ended offer leaves the live count at once, though its object stays for another 2 s. Those 2
  // s and the 5 s to the next cycle run side by side, which is why the new pickup is there after
  // 2.1 + 3 s.
  EXPECT_EQ(spawner->LiveCollectibleCount(), 0);
  EXPECT_EQ(spawner->PendingCycleCount(), 1) << "its end schedules the next cycle";
  EXPECT_FALSE(boosters->IsBoosterActive(T::MoneyBox)) << "run out, not taken";
  Seconds(2.1f);
  EXPECT_EQ(Pickup(T::MoneyBox), nullptr) << "destroyed 2 s after it went";
  Seconds(3);
  EXPECT_NE(Pickup(T::MoneyBox), nullptr) << "the next cycle offers it again";
}

TEST_F(BoosterTest, ACycleInTheTractorPlacesOnePickupAndOneButtonAtMost) {
  switcher->currentControllable = tractorController;
  std::vector<BoosterData> data;
  for (BoosterType t : {T::TractorSpeed, T::TractorSaw, T::TractorVacuum}) {
    data.push_back(Data(t));
    data.back().spawnRadius = 3;
  }
  tractorTools->transform().SetPosition({5, 2, 30});
  AddSpawner(std::move(data));
  Frames(1);
  // The first call places two of the three types, one as a pickup and one as a button. The second
  // puts the remaining type down as a pickup, since one button may be live at a time, and the
  // third finds nothing left: two pickups and one button.
  spawner->TrySpawnCollectibles();
  spawner->TrySpawnCollectibles();
  spawner->TrySpawnCollectibles();
  EXPECT_EQ(spawner->LiveCollectibleCount(), 2);
  EXPECT_EQ(spawner->LiveButtonCount(), 1);
  int offered = 0;
  for (BoosterType t : {T::TractorSpeed, T::TractorSaw, T::TractorVacuum}) {
    BoosterCollectible* p = Pickup(t);
    BoosterButtonUi* b = Button(t);
    EXPECT_FALSE(p && b) << "a type is on offer once";
    offered += (p ? 1 : 0) + (b ? 1 : 0);
    if (p) {
      const engine::Vec3 at = p->transform().position();
      EXPECT_FLOAT_EQ(at.y, 0);
      // The pickup lies on the circle of radius 3 around the tractor tools, not somewhere inside
      // it, and on the ground although the tools stand at height 2.
      EXPECT_NEAR(std::hypot(at.x - 5, at.z - 30), 3, 1e-4);
    }
    if (b) {
      EXPECT_EQ(b->nameText->text, std::string(BoosterTypeName(t)));
    }
  }
  EXPECT_EQ(offered, 3);

  // A running type is not offered again.
  spawner->TrySpawnCollectibles();
  // All three types are on offer by now, so a further call leaves the counts as they are.
  EXPECT_EQ(spawner->LiveCollectibleCount(), 2);
}

TEST_F(BoosterTest, PickupsGoToSpawnPointsInTurnClampedForTheTractorOrNowhere) {
  BoosterData saw = Data(T::TractorSaw);
  engine::GameObject* a = world().CreateObject("A");
  engine::GameObject* b = world().CreateObject("B");
  a->transform().SetPosition({1, 0, 50});
  b->transform().SetPosition({20, 1, 5});
  saw.spawnPoints = {&a->transform(), &b->transform()};
  BoosterData box = Data(T::MoneyBox);
  box.spawnPoints = {&b->transform(), &a->transform()};
  BoosterData none = Data(T::SuperAssistant);
  none.spawnPoints.clear();
  AddSpawner({});
  engine::Vec3 at;
  ASSERT_TRUE(spawner->PickupPosition(saw, at));
  // The cursor moves before it is read: from 0 to 1, which is B at (20, 1, 5). For a tractor type
  // x is pulled in to 8 and z up to 13, while the height stays.
  EXPECT_EQ(at, (engine::Vec3{8, 1, 13})) << "entry 1 first, clamped into the yard";
  ASSERT_TRUE(spawner->PickupPosition(box, at));
  // One cursor serves all entries. It wraps from 1 to 0, and entry 0 of this list is B again, now
  // at its own place because a money box is not a tractor type.
  EXPECT_EQ(at, (engine::Vec3{20, 1, 5})) << "the shared cursor moved on to 0; not clamped";

  spawner->spawnPointIndex = 0;
  // Asked twice to show that the failure is logged once per type, not once per cycle, and that it
  // leaves the shared cursor where it was.
  EXPECT_FALSE(spawner->PickupPosition(none, at));
  EXPECT_FALSE(spawner->PickupPosition(none, at));
  EXPECT_EQ(log_.Count("booster type SuperAssistant has no spawn points and no spawn radius"), 1);
  EXPECT_EQ(spawner->spawnPointIndex, 0);
}

TEST_F(BoosterTest, ALifetimeOfZeroEndsTheOfferAtOnce) {
  AddSpawner({Data(T::MoneyBox)});
  spawner->collectibleLifetime = 0;
  Frames(1);
  // The spawner's own first cycle is already pending, so the tests compare against this count
  // instead of a fixed number.
  const int pending = spawner->PendingCycleCount();
  spawner->TrySpawnCollectibles();
  EXPECT_EQ(spawner->LiveCollectibleCount(), 0);
  EXPECT_EQ(spawner->PendingCycleCount(), pending + 1);
  BoosterCollectible* pickup = Pickup(T::MoneyBox);
  ASSERT_NE(pickup, nullptr);
  // The offer has ended inside TrySpawnCollectibles, so the object exists but is switched off.
  EXPECT_FALSE(pickup->gameObject().activeSelf());
  // Remaining time over lifetime would be 0 / 0 here, and a NaN must not reach the filler.
  EXPECT_FALSE(std::isnan(pickup->filler->fillAmount));
}

TEST_F(BoosterTest, TakingAPickupStartsItsBoosterAndTheEndSchedulesTheNextOffers) {
  AddTimerRows();
  BoosterData box = Data(T::MoneyBox);
  // Shorter than the 5 s cycle delay, so no scheduled cycle fires before the counts below are
  // compared. A duration above 5 would let pending cycles run out in between and change those
  // counts.
  box.duration = 3;
  AddSpawner({box});
  Frames(1);
  spawner->TrySpawnCollectibles();
  BoosterCollectible* pickup = Pickup(T::MoneyBox);
  ASSERT_NE(pickup, nullptr);
  engine::CapsuleCollider* walker = Walker();
  pickup->OnTriggerEnter(*walker);
  Frames(2);
  ASSERT_TRUE(rewardPanel->isOpen);
  const int pending = spawner->PendingCycleCount();

  rewardPanel->RewardButton();  // no ad controller: the reward comes at once
  EXPECT_TRUE(boosters->IsBoosterActive(T::MoneyBox));
  EXPECT_FALSE(rewardPanel->isOpen);
  EXPECT_FALSE(pickup->isActive);
  EXPECT_EQ(spawner->PendingCycleCount(), pending + 1);

  // A second reward for the same pickup changes nothing.
  rewardPanel->RewardButton();
  pickup->Despawn(true);
  EXPECT_EQ(log_.Count("Booster MoneyBox started"), 1);
  // The second reward stops at the ended pickup and does not get as far as the manager, which
  // would have logged a duplicate.
  EXPECT_EQ(log_.Count("already active"), 0);
  EXPECT_EQ(spawner->PendingCycleCount(), pending + 1);

  Seconds(2.1f);  // the pickup is destroyed; a reward now touches nothing
  rewardPanel->RewardButton();
  EXPECT_EQ(spawner->PendingCycleCount(), pending + 1) << "nothing added";
  Seconds(1);
  EXPECT_EQ(completed, std::vector<BoosterType>{T::MoneyBox});
  // Two cycles were added for one pickup: one when it was taken, one when its booster ended.
  EXPECT_EQ(spawner->PendingCycleCount(), pending + 2) << "the end schedules the next offers";
  Seconds(5.1f);
  EXPECT_NE(Pickup(T::MoneyBox), nullptr);
}

TEST_F(BoosterTest, AButtonTakenBeforeItRunsOutStartsItsBoosterOnce) {
  switcher->currentControllable = tractorController;
  BoosterData speed = Data(T::TractorSpeed);
  BoosterData saw = Data(T::TractorSaw);
  AddSpawner({speed, saw});
  Frames(1);
  spawner->TrySpawnCollectibles();
  // Which of the two types becomes the button is left to the spawner, so the test takes whichever
  // is there. Two entries are needed, because with a single one the pickup would use it up.
  BoosterButtonUi* button =
      Button(T::TractorSpeed) ? Button(T::TractorSpeed) : Button(T::TractorSaw);
  ASSERT_NE(button, nullptr);
  const BoosterType type = button->boosterType;
  // Just short of the 8 s lifetime, so the click comes at the last moment the button still counts.
  Seconds(7.9f);
  EXPECT_TRUE(button->isActive);
  button->OnClick();
  EXPECT_TRUE(boosters->IsBoosterActive(type));
  button->OnClick();  // a late second reward
  EXPECT_EQ(log_.Count("Booster " + std::string(BoosterTypeName(type)) + " started"), 1);
  EXPECT_EQ(spawner->LiveButtonCount(), 0);
}

TEST_F(BoosterTest, AnExpiredButtonIgnoresItsLateReward) {
  switcher->currentControllable = tractorController;
  AddSpawner({Data(T::TractorSpeed), Data(T::TractorSaw)});
  Frames(1);
  spawner->TrySpawnCollectibles();
  BoosterButtonUi* button =
      Button(T::TractorSpeed) ? Button(T::TractorSpeed) : Button(T::TractorSaw);
  ASSERT_NE(button, nullptr);
  Seconds(8.1f);
  EXPECT_FALSE(button->isActive) << "the button never pauses";
  // Read after the expiry, so the comparison covers the click alone.
  const int pending = spawner->PendingCycleCount();
  button->OnClick();
  EXPECT_EQ(boosters->ActiveBoosterCount(), 0);
  EXPECT_EQ(spawner->PendingCycleCount(), pending);
}

// ---- scene files ----

TEST_F(BoosterTest, ASceneEntryJoinsTheDataFileWithItsOwnSpawnPoints) {
  // The first entry takes its values from the data file and adds a spawn point, which a shared
  // file cannot name because it is an object of this scene. The second overrides a value the file
  // also has.
  constexpr const char* kScene = R"({
    "name": "BoosterScene",
    "objects": [
      { "name": "Spot", "position": [4, 0, 9] },
      { "name": "Boosters", "components": [
          { "type": "BoosterManager" },
          { "type": "BoosterTimerUIManager", "moneyBoxIcon": "booster_money_box",
            "boosterTimerUIPrefab": { "template": "templates/booster_timer_row.json" } },
          { "type": "BoosterSpawner", "boosterManager": { "ref": "Boosters" },
            "boosterPrefab": { "template": "templates/booster_pickup.json" },
            "boosterDataList": [
              { "asset": "data/boosters.json", "id": "MoneyBox", "spawnPoints": [ { "ref": "Spot" } ] },
              { "asset": "data/boosters.json", "id": "SuperAssistant", "duration": 5 } ] } ] }
    ]
  })";
  engine::Scene& scene = world().ResetActiveScene("BoosterScene", 2);
  ASSERT_TRUE(engine::SceneLoader::LoadJson(world(), scene, engine::Json::parse(kScene), "test"))
      << log_.Lines().back().text;
  auto* s = world().FindObject("Boosters")->GetComponent<BoosterSpawner>();
  ASSERT_EQ(s->boosterDataList.size(), 2u);
  const BoosterData& box = s->boosterDataList[0];
  EXPECT_EQ(box.type, T::MoneyBox);
  EXPECT_EQ(box.name, "Money Box");
  EXPECT_EQ(box.icon, "booster_money_box");
  EXPECT_EQ(box.rewardAdPlacement, "Booster_money_box");
  ASSERT_EQ(box.spawnPoints.size(), 1u);
  EXPECT_EQ(box.spawnPoints[0]->position(), (engine::Vec3{4, 0, 9}));
  EXPECT_FLOAT_EQ(s->boosterDataList[1].duration, 5) << "the scene's key wins over the file's";
  // The scene's `moneyBoxIcon` key ends up in an array indexed by booster type.
  EXPECT_EQ(BoosterTimerUIManager::Instance->boosterIcons[static_cast<size_t>(T::MoneyBox)],
            "booster_money_box");

  // Every type in the data file loads and names a sprite.
  for (const char* id : {"PlayerSpeed", "TractorSpeed", "TractorSaw", "TractorVacuum", "MoneyBox",
                         "SuperAssistant"}) {
    BoosterData d;
    // The entries are loaded without a world or a scene, so the data file itself must hold no
    // references to scene objects.
    engine::LoadContext context(nullptr, nullptr, "test");
    std::string error;
    ASSERT_TRUE(engine::FieldCodec<BoosterData>::Load(
        d, engine::Json{{"asset", "data/boosters.json"}, {"id", id}}, context, error))
        << error;
    EXPECT_EQ(BoosterTypeName(d.type), id);
    EXPECT_GT(d.duration, 0) << id;
    EXPECT_FALSE(d.rewardAdPlacement.empty()) << id;
    // `rfind` with position 0 matches at the start alone, so this checks the prefix.
    EXPECT_EQ(d.icon.rfind("booster_", 0), 0u) << id;
  }
}

}  // namespace
}  // namespace woodyard
