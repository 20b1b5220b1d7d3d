// Trees and stones: the stage formula and its guards, batches per stage change and the late final
// batch, the felling reports, the hit feedback and reset, the saved record with its key and what
// a reload restores (with corrupt records held in range), the save queue with its flushes, and
// the money tree's pay-outs and offer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "chopping_fixture.h"
#include "engine/core/time.h"
#include "engine/storage/save_file.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/production/editor_custom_tools.h"
#include "game/progression/currency_manager.h"
#include "game/ui/money_tree_reward_panel.h"
#include "game/ui/panel_manager.h"

namespace woodyard::production_test {
namespace {

// Takes trees and stones from the bare stage formula through damage, item batches, felling reports
// and hit feedback to saving and reloading. Most tests build a unit with MakeUnit, run one frame
// so that it starts, and then set its health through DamageTo or fell it with one huge hit. Later
// effects, such as the final batch or queued writes, are reached by stepping frames. The save
// tests check the stored records directly, or start a second unit with the same id to see what it
// restores.
TEST(ChoppableStageTest, StageFollowsHealthLostInSinglePrecision) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // In the case of -1e30 over 1e-30 both inputs are finite, but their ratio overflows a float to
  // infinity, so it ends at stage 0. The ratio of -50 to 100 stays finite and is held at the last
  // stage.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float health, maxHealth;
    int stages, expected;
  };
  // The expected stages match the share of health lost times the stage count, rounded down and
  // held to the last stage. With 75 of 100 and four stages that is 0.25 x 4 = 1; with 75.0001 it
  // is just under 1, so 0; with no health left it is 4, held to 3.
  const Case cases[] = {
      {100, 100, 4, 0},
      {75.0001f, 100, 4, 0},
      {75, 100, 4, 1},
      {50.0001f, 100, 4, 1},
      {50, 100, 4, 2},
      {25, 100, 4, 3},
      {0, 100, 4, 3},
      {66.67f, 100, 3, 0},
      {66.66f, 100, 3, 1},
      {33.34f, 100, 3, 1},
      {100.0f / 3, 100, 3, 2},
      {0, 100, 3, 2},
      {0, 100, 1, 0},
      {0, 100, 2, 1},
      // Held in range: more health than the maximum, and health below zero.
      {150, 100, 4, 0},
      {-50, 100, 4, 3},
      // Not finite or no stages: stage 0.
      {0, 0, 4, 0},
      {5, 0, 4, 0},
      {kNaN, 100, 4, 0},
      {50, kNaN, 4, 0},
      {-kInf, 100, 4, 0},
      {-1e30f, 1e-30f, 4, 0},
      {50, 100, 0, 0},
      {50, 100, -3, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Choppable::StageFor(c.health, c.maxHealth, c.stages), c.expected)
        << c.health << "/" << c.maxHealth << " with " << c.stages << " stages";
  }
}

class ChoppableTest : public ChoppingTest {
 protected:
  // One hit whose step takes the unit to `health`.
  void DamageTo(Choppable* unit, float health, engine::Vec3 from = {5, 0, 0}) {
    // Damage is a rate per second, so the wanted loss is divided by the frame's length: at 60
    // frames a second, going from 100 to 45 passes 3300, and 3300 / 60 = 55. The frame's length
    // must not be zero here.
    unit->TakeDamage((unit->health - health) / engine::Time::deltaTime(), from);
  }
};

TEST_F(ChoppableTest, OneBatchPerStageChangeFromStageTwoAndAFinalBatch) {
  struct Step {
    float health;
    int stage;
    int logs;  // items lying after the step (the final batch not yet out)
  };
  struct Case {
    int stages;
    std::vector<Step> steps;
  };
  // A batch is two logs. In the first case stage 1 throws none, stage 2 brings the count to 2 and
  // stage 3 to 4; reaching 0 stays at stage 3 and adds nothing yet. The final batch, checked after
  // the loop, then makes it 6.
  const Case cases[] = {
      {4, {{80, 0, 0}, {74.9f, 1, 0}, {49.9f, 2, 2}, {24.9f, 3, 4}, {0, 3, 4}}},
      {4, {{20, 3, 2}, {0, 3, 2}}},  // stage 0 straight to 3: one batch
      {3, {{66, 1, 0}, {33.3f, 2, 2}, {0, 2, 2}}},
      {2, {{49, 1, 0}, {0, 1, 0}}},  // fewer than three stages: the final batch only
  };
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stages) + " stages, case " + std::to_string(id));
    Choppable* unit = MakeUnit("Tree" + std::to_string(id), MakeData(UnitType::Tree, 100, logDef),
                               c.stages, {float(id) * 10, 0, 0}, id);
    ++id;
    Frames(1);
    for (const Step& s : c.steps) {
      DamageTo(unit, s.health);
      EXPECT_EQ(unit->currentVisualLevel, s.stage) << "at " << s.health;
      EXPECT_EQ(unit->SpawnedResourceCount(), s.logs) << "at " << s.health;
    }
    // Eight frames are about 0.13 s, past the 0.1 s after which the final batch falls.
    Frames(8);
    const int logs = c.steps.back().logs + 2;
    EXPECT_EQ(unit->SpawnedResourceCount(), logs) << "the final batch";
    for (const auto& listed : unit->spawnedResources) {
      ASSERT_TRUE(listed);
      EXPECT_EQ(listed->parentChoppable.get(), unit);
      EXPECT_EQ(listed->conversionResourceDataSO, plankDef);
      EXPECT_EQ(listed->value, logDef->value);
      EXPECT_FALSE(listed->rb->isKinematic) << "thrown items fly";
      EXPECT_TRUE(listed->col->enabled());
    }
    // Shown gives one digit per stage, 1 for visible; a felled unit shows none once its final
    // batch is out.
    EXPECT_EQ(Shown(*unit), std::string(size_t(c.stages), '0'));
    EXPECT_FALSE(unit->cols.at(0)->enabled());
  }
}

TEST_F(ChoppableTest, FinalBatchFollowsOnRealTimeAndTheLastStageShowsUntilThen) {
  Choppable* unit = MakeUnit("Pine", MakeData(UnitType::Tree, 100, logDef), 4);
  Frames(1);
  // A loss of 70 out of 100 gives 0.7 x 4 = 2.8, so stage 2 and its one batch.
  DamageTo(unit, 30);
  ASSERT_EQ(unit->SpawnedResourceCount(), 2);
  engine::Time::SetTimeScale(0);
  // This hit moves the unit from stage 2 to 3 as well as felling it, so the stage's own batch
  // falls now and the final one later.
  unit->TakeDamage(1e6f, {});  // a frame's damage never goes below 0
  EXPECT_EQ(unit->health, 0.0f);
  EXPECT_EQ(Shown(*unit), "0001");
  // Five frames are about 0.08 s, short of the 0.1 s delay; the three after the checks bring it to
  // about 0.13 s.
  Frames(5);
  EXPECT_EQ(unit->SpawnedResourceCount(), 4) << "felled at stage 3: no batch of its own";
  EXPECT_EQ(Shown(*unit), "0001") << "the last stage stays shown for 0.1 s";
  Frames(3);
  EXPECT_EQ(unit->SpawnedResourceCount(), 6) << "the final batch, on real time";
  EXPECT_EQ(Shown(*unit), "0000");
  EXPECT_FALSE(unit->cols.at(0)->enabled());
  engine::Time::SetTimeScale(1);

  // Remembered so that the extra hit can be shown to report nothing further.
  const int calls = static_cast<int>(tasks->calls.size());
  unit->TakeDamage(50, {});
  Frames(10);
  EXPECT_EQ(unit->health, 0.0f);
  EXPECT_EQ(unit->SpawnedResourceCount(), 6) << "a felled unit takes no more damage";
  EXPECT_EQ(static_cast<int>(tasks->calls.size()), calls);
}

TEST_F(ChoppableTest, FellingReportsByUnitTypeThenByTreeColour) {
  struct Case {
    UnitType unitType;
    TreeType treeType;
    std::vector<std::string> calls;
  };
  // The two reports are decided separately. A type must match exactly, so Tree and Stone combined
  // report neither, while a unit of type None still reports its pink colour.
  const Case cases[] = {
      {UnitType::Tree, TreeType::Green, {"OnChopTree:1", "OnChopGreenTree:1"}},
      {UnitType::Tree, TreeType::Pink, {"OnChopTree:1", "OnChopPinkTree:1"}},
      {UnitType::Tree, TreeType::Yellow, {"OnChopTree:1", "OnChopYellowTree:1"}},
      {UnitType::Tree, TreeType::White, {"OnChopTree:1", "OnChopWhiteTree:1"}},
      {UnitType::Stone, TreeType::None, {"OnBreakStone:1"}},
      {UnitType::Breakables, TreeType::None, {}},
      {UnitType::Tree | UnitType::Stone, TreeType::None, {}},
      {UnitType::None, TreeType::Pink, {"OnChopPinkTree:1"}},
  };
  int id = 0;
  for (const Case& c : cases) {
    Choppable* unit = MakeUnit("Unit" + std::to_string(id), MakeData(c.unitType, 10, stoneDef), 4,
                               {float(id) * 10, 0, 0}, id);
    unit->treeType = c.treeType;
    ++id;
    Frames(1);
    // Leaves just the reports of the hit below, which are expected without another frame.
    tasks->calls.clear();
    unit->TakeDamage(1e6f, {});
    EXPECT_EQ(tasks->calls, c.calls) << "case " << id;
  }
}

TEST_F(ChoppableTest, MissingDataLogsAndTheUnitIgnoresDamage) {
  Choppable* none = MakeUnit("Oak", nullptr, 4);
  Choppable* plain = MakeUnit("Birch", nullptr, 4, {5, 0, 0}, 1);
  // Plain unit data without the choppable part. The reference is not null, yet the unit must treat
  // it like missing data.
  auto base = std::make_shared<UnitData>();
  base->unitType = UnitType::Tree;
  plain->unitData = UnitDataRef(base);
  Frames(1);
  EXPECT_TRUE(log.Contains("ChoppableDataSO is null for Oak"));
  EXPECT_TRUE(log.Contains("ChoppableDataSO is null for Birch"));
  for (Choppable* unit : {none, plain}) {
    unit->TakeDamage(1e6f, {});
    EXPECT_EQ(unit->health, 0.0f);
    // Still on its first stage although health is 0: without data the unit was never set up, and
    // the hit does not fell it.
    EXPECT_EQ(Shown(*unit), "1000");
    EXPECT_FALSE(unit->sawDustParticle);
  }
  EXPECT_TRUE(tasks->calls.empty());
}

TEST_F(ChoppableTest, DamageThatIsNotANumberCostsNothing) {
  Choppable* unit = MakeUnit("Pine", MakeData(UnitType::Tree, 100, logDef), 4);
  Frames(1);
  for (float bad :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -500.0f}) {
    // The unit stays whole for all three values: an infinite hit does not fell it and a negative
    // one does not heal it.
    unit->TakeDamage(bad, {5, 0, 0});
    EXPECT_EQ(unit->health, 100.0f) << bad;
  }
  unit->TakeDamage(60, {5, 0, 0});  // one frame at 60 per second
  EXPECT_NEAR(unit->health, 99.0f, 1e-4f);
}

TEST_F(ChoppableTest, HitLeansAwayShakesAndRaisesSawdustThenResetRestoresTheRestPose) {
  Choppable* unit = MakeUnit("Pine", MakeData(UnitType::Tree, 100, logDef), 4, {2, 0, 3});
  Frames(1);
  // Read after the start step, which records the rest pose. The lean checks below need it upright,
  // with a heading at most.
  const engine::Vec3 rest = unit->originalRotation;
  const engine::Vec3 restPosition = unit->transform().localPosition();
  EXPECT_EQ(rest.x, 0.0f);
  EXPECT_EQ(rest.z, 0.0f);

  const engine::Vec3 east{12, 0, 3};
  // The direction from hitter to unit, here (-1, 0, 0) in the world, turned into the unit's own
  // space because the lean is read as local angles.
  const engine::Vec3 local = unit->transform().InverseTransformDirection(
      (unit->transform().position() - east).Normalized());
  unit->TakeDamage(10, east);
  ASSERT_TRUE(unit->sawDustParticle);
  EXPECT_TRUE(unit->sawDustParticle->isPlaying());
  EXPECT_NEAR(unit->sawDustParticle->transform().eulerAngles().y, 270.0f, 0.01f)
      << "the sawdust faces from the hitter to the sawdust point (west)";
  EXPECT_TRUE(unit->leanTween.IsActive());
  EXPECT_TRUE(unit->shakeTween.IsActive());
  // Longer than both the lean and the shake, so the pose read next is the final one.
  Seconds(0.3f);
  EXPECT_FALSE(unit->leanTween.IsActive()) << "cleared when it completes";
  EXPECT_FALSE(unit->shakeTween.IsActive());
  const engine::Vec3 leaned = unit->transform().localEulerAngles();
  // A full lean is 10 degrees, split over two axes by the local direction; for (-1, 0, 0) that is
  // 0 about x and +10 about z, which tips the top away from the hitter. DeltaAngle is needed
  // because an angle of -10 may read back as 350.
  EXPECT_NEAR(engine::DeltaAngle(0, leaned.x), local.z * 10, 0.05f);
  EXPECT_NEAR(engine::DeltaAngle(0, leaned.z), -local.x * 10, 0.05f);
  EXPECT_NEAR(engine::DeltaAngle(rest.y, leaned.y), 0, 0.05f) << "the heading stays";
  // The direction is level and of length 1, so the two parts add up to between 10 and about 14
  // degrees. More than 5 proves a visible lean whatever the heading.
  EXPECT_GT(std::fabs(engine::DeltaAngle(0, leaned.x)) + std::fabs(engine::DeltaAngle(0, leaned.z)),
            5.0f);

  unit->TakeDamage(10, east);  // a shake is running when the reset comes
  // Far enough into the shake for the position to be off its rest point when the reset arrives.
  Frames(3);
  unit->ResetChoppable();
  EXPECT_FALSE(unit->shakeTween.IsActive());
  EXPECT_FALSE(unit->leanTween.IsActive());
  EXPECT_TRUE(unit->reseted);
  EXPECT_FALSE(unit->sawDustParticle->isEmitting());
  EXPECT_EQ(unit->transform().localPosition(), restPosition) << "no shake offset is kept";
  Seconds(0.3f);
  const engine::Vec3 back = unit->transform().localEulerAngles();
  EXPECT_NEAR(engine::DeltaAngle(rest.x, back.x), 0, 0.05f);
  EXPECT_NEAR(engine::DeltaAngle(rest.y, back.y), 0, 0.05f);
  EXPECT_NEAR(engine::DeltaAngle(rest.z, back.z), 0, 0.05f);
  // With the 0.3 s above this makes 1.1 s since the reset, just past the marker's life.
  Seconds(0.8f);
  EXPECT_FALSE(unit->reseted) << "the marker lasts 1 s of real time";
}

TEST_F(ChoppableTest, FellingReturnsTheSawdustToThePoolHalfASecondLater) {
  Choppable* unit = MakeUnit("Pine", MakeData(UnitType::Tree, 100, logDef), 4);
  Frames(1);
  unit->TakeDamage(10, {5, 0, 0});
  ASSERT_TRUE(unit->sawDustParticle);
  // Kept as a plain pointer because felling clears the unit's own reference, while the test still
  // has to follow the object back to the pool.
  engine::GameObject* dust = &unit->sawDustParticle->gameObject();
  unit->TakeDamage(1e6f, {5, 0, 0});
  EXPECT_FALSE(unit->sawDustParticle) << "no longer this unit's once felled";
  // At 0.4 s the effect is still out; the next step reaches 0.6 s, so the two checks enclose the
  // half second.
  Seconds(0.4f);
  EXPECT_TRUE(engine::Pool::IsSpawned(*dust));
  Seconds(0.2f);
  EXPECT_FALSE(engine::Pool::IsSpawned(*dust));
}

// ---- money trees ----

class MoneyTreeTest : public ChoppableTest {
 protected:
  MoneyTreeTest() {
    // Cash is shared static state, and the totals below count from zero.
    CurrencyManager::SetCash(0);
    panels = manager->gameObject().AddComponent<PanelManager>();
    engine::GameObject* o = world.CreateObject("MoneyTreeRewardPanel");
    offer = o->AddComponent<MoneyTreeRewardPanel>();
    offer->cashAmountText =
        world.CreateObject("CashAmount", &o->transform())->AddComponent<engine::Text>();
    panels->moneyTreeRewardPanel = offer;
  }

  PanelManager* panels = nullptr;
  MoneyTreeRewardPanel* offer = nullptr;
};

TEST_F(MoneyTreeTest, EveryThrownBundlePaysAsItLandsAndFellingOffersTheTreesTotal) {
  Choppable* tree = MakeUnit("MoneyTree", MakeData(UnitType::Tree, 100, moneyDef, 2), 4, {}, 9);
  Frames(1);
  // Reaches stage 2, so one batch of two bundles is thrown.
  DamageTo(tree, 49.9f);
  EXPECT_EQ(Spawned("templates/money.json"), 2);
  EXPECT_EQ(tree->SpawnedResourceCount(), 0) << "money is no log";
  EXPECT_EQ(CurrencyManager::Cash(), 0) << "paid when the jump ends";
  // Outlasts the jump, after which two bundles of 10 have paid.
  Seconds(1.6f);
  EXPECT_EQ(CurrencyManager::Cash(), 20);

  DamageTo(tree, 0);
  EXPECT_TRUE(offer->IsOpen()) << "queued at felling, before the final batch";
  // The offer counts all four stages, although only three batches are thrown, which is why it is
  // 80 and not the 60 paid by the bundles.
  EXPECT_EQ(offer->rewardAmount, 80) << "2 per batch x 10 x 4 stages";
  EXPECT_EQ(offer->cashAmountText->text, "Get $80 more!");
  // These two are the stage 3 batch: the first pair has landed and gone back, and the final pair
  // is not out yet.
  EXPECT_EQ(Spawned("templates/money.json"), 2);
  Seconds(2.0f);
  // Four more bundles of 10 on top of the first 20.
  EXPECT_EQ(CurrencyManager::Cash(), 60) << "stage 3 and the final batch";

  offer->RewardButton();  // no ad controller: the reward comes at once
  EXPECT_FALSE(offer->IsOpen());
  // The 60 already paid plus the offered 80.
  EXPECT_EQ(CurrencyManager::Cash(), 140);
  Frames(5);
  EXPECT_FALSE(engine::SaveFile::KeyExists("R1UnitNum9")) << "a money tree is never written";
}

TEST_F(MoneyTreeTest, MoneyKindIsReadFromTheTemplateWhenNothingWasDroppedYet) {
  // A template file of its own, so no earlier drop of it is known.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("woodyard-money-" + std::to_string(::getpid()) + ".json");
  // Closed at the end of the statement, so the template is readable when the unit's item kind is
  // looked up.
  std::ofstream(file) << R"({ "name": "Bundle", "components": [
      { "type": "MoneyResource", "resourceType": "Money", "value": 5 } ] })";
  RegisterBodyItem<MoneyResource>(file.string(), ResourceType::Money);
  ResourceDataRef bundle = MakeDefinition("Bundle", file.string(), 5, {}, false);
  // With two stages nothing falls before the final batch, so no bundle exists when the offer is
  // made and the kind has to come from the file. The reward is 3 per batch x 5 x 2 stages = 30.
  Choppable* tree = MakeUnit("Shrub", MakeData(UnitType::Tree, 10, bundle, 3), 2);
  Frames(1);
  tree->TakeDamage(1e6f, {});
  EXPECT_TRUE(offer->IsOpen());
  EXPECT_EQ(offer->rewardAmount, 30);
  std::filesystem::remove(file);
}

TEST_F(MoneyTreeTest, LogTreeOffersNothing) {
  Choppable* tree = MakeUnit("Pine", MakeData(UnitType::Tree, 10, logDef), 4);
  Frames(1);
  tree->TakeDamage(1e6f, {});
  // Runs past the final batch, so an offer that came late would show as well.
  Frames(10);
  EXPECT_FALSE(offer->IsOpen());
  EXPECT_EQ(offer->rewardAmount, 0);
}

// ---- saving ----

TEST_F(ChoppableTest, RecordUnderRegionKeyHoldsHealthStageAndGroundItemsAtFixedHeight) {
  Choppable* unit = MakeUnit("Pine", MakeData(UnitType::Tree, 100, logDef), 4, {}, 7);
  Frames(1);
  // A loss of 55 gives 0.55 x 4 = 2.2, so stage 2 with its two logs on record.
  DamageTo(unit, 45);
  ASSERT_EQ(unit->SpawnedResourceCount(), 2);
  // The two logs get different heights, 1.5 and 0.2, to show that the record replaces both with
  // its own fixed height.
  unit->spawnedResources[0]->transform().SetPositionAndRotation({3, 1.5f, -2},
                                                                engine::Quat::Euler(0, 90, 0));
  unit->spawnedResources[1]->transform().SetPositionAndRotation({-4, 0.2f, 6},
                                                                engine::Quat::Euler(90, 0, 0));
  EXPECT_EQ(unit->saveId(), "R1UnitNum7");
  unit->SaveData();

  auto raw = engine::SaveFile::RawValue("R1UnitNum7");
  ASSERT_TRUE(raw.has_value());
  EXPECT_NEAR((*raw)["health"].get<float>(), 45.0f, 1e-3f);
  EXPECT_EQ((*raw)["currentVisualLevel"], 2);
  ASSERT_EQ((*raw)["spawnedResourcesSaveData"].size(), 2u);
  const auto& first = (*raw)["spawnedResourcesSaveData"][0];
  EXPECT_EQ(first["position"]["x"], 3.0f);
  EXPECT_EQ(first["position"]["y"], Choppable::kSavedItemHeight);
  EXPECT_EQ(first["position"]["z"], -2.0f);
  EXPECT_TRUE(first["rotation"].contains("w"));

  // The region reloads: a unit with the same id rebuilds from the record.
  for (const auto& listed : unit->spawnedResources) engine::Pool::Despawn(listed->gameObject());
  // Built at another place but with the same id: the record is found by region and id, not by
  // position.
  Choppable* again = MakeUnit("PineAgain", MakeData(UnitType::Tree, 100, logDef), 4, {20, 0, 0}, 7);
  // Has to be set before the next frame, because the start step is where a unit reads its record.
  again->enableSaveLoad = true;
  Frames(1);
  EXPECT_NEAR(again->health, 45.0f, 1e-3f);
  EXPECT_EQ(again->currentVisualLevel, 2);
  EXPECT_EQ(Shown(*again), "0010");
  ASSERT_EQ(again->SpawnedResourceCount(), 2);
  const engine::Vec3 p = again->spawnedResources[1]->transform().position();
  EXPECT_NEAR(p.x, -4, 1e-3f);
  EXPECT_NEAR(p.z, 6, 1e-3f);
  EXPECT_NEAR(p.y, Choppable::kSavedItemHeight, 0.05f) << "falls from the saved height";
  EXPECT_EQ(again->spawnedResources[1]->parentChoppable.get(), again);
  EXPECT_EQ(again->spawnedResources[1]->conversionResourceDataSO, plankDef);
  EXPECT_FALSE(again->spawnedResources[1]->rb->isKinematic);
  EXPECT_TRUE(again->spawnedResources[1]->col->enabled());
  EXPECT_TRUE(again->cols.at(0)->enabled());

  // Further damage goes on from the saved stage: the next batch falls at stage 3.
  DamageTo(again, 20);
  // Health 20 is stage 3, so one batch joins the two restored logs. A unit that had restarted from
  // stage 0 would also end at stage 3, so the stage check above matters too.
  EXPECT_EQ(again->SpawnedResourceCount(), 4);
}

TEST_F(ChoppableTest, FelledUnitReloadsHiddenWithCollidersOffAndNoRecordMeansWhole) {
  Choppable* unit = MakeUnit("Pine", MakeData(UnitType::Tree, 100, logDef), 4, {}, 3);
  Frames(1);
  unit->TakeDamage(1e6f, {});
  // Lets the final batch fall before saving, so the record holds all four logs.
  Frames(8);
  unit->SaveData();

  Choppable* again = MakeUnit("PineAgain", MakeData(UnitType::Tree, 100, logDef), 4, {20, 0, 0}, 3);
  again->enableSaveLoad = true;
  Choppable* fresh = MakeUnit("Fresh", MakeData(UnitType::Tree, 100, logDef), 4, {40, 0, 0}, 4);
  fresh->enableSaveLoad = true;
  Frames(1);
  EXPECT_EQ(again->health, 0.0f);
  EXPECT_EQ(again->currentVisualLevel, 3);
  EXPECT_EQ(Shown(*again), "0000");
  EXPECT_FALSE(again->cols.at(0)->enabled());
  EXPECT_EQ(again->SpawnedResourceCount(), 4) << "one batch at stage 3 and the final one";
  again->TakeDamage(1e6f, {});
  // The one report comes from the first unit's felling. Neither loading a felled unit nor hitting
  // it again adds another.
  EXPECT_EQ(tasks->calls, std::vector<std::string>{"OnChopTree:1"}) << "felled is final";

  EXPECT_EQ(fresh->health, 100.0f);
  EXPECT_EQ(Shown(*fresh), "1000");
  EXPECT_TRUE(fresh->cols.at(0)->enabled());
}

TEST_F(ChoppableTest, CorruptRecordsAreHeldInRange) {
  struct Case {
    nlohmann::json record;
    float health;
    int stage;
    int items;
  };
  nlohmann::json item = {{"position", {{"x", 1}, {"y", 0.29}, {"z", 1}}},
                         {"rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}};
  nlohmann::json many = nlohmann::json::array();
  // 300 items, more than the 256 a load accepts.
  for (int i = 0; i < 300; ++i) many.push_back(item);
  // Each value is held on its own: health to 0 to 100, the stage to 0 to 3, the item count to the
  // limit. In the last case health is not a number, so the whole record is dropped and its stage 1
  // is lost with it.
  const Case cases[] = {
      {{{"health", 1e6}, {"currentVisualLevel", 42}, {"spawnedResourcesSaveData", {item}}},
       100,
       3,
       1},
      {{{"health", -5}, {"currentVisualLevel", -2}}, 0, 0, 0},
      {{{"health", 60}, {"currentVisualLevel", 1}, {"spawnedResourcesSaveData", many}},
       60,
       1,
       Choppable::kMaxLoadedItems},
      {{{"health", "lots"}, {"currentVisualLevel", 1}}, 100, 0, 0},  // unreadable: whole
  };
  int id = 10;
  // Taken by value because the table is const and the type marker still has to be added to the
  // record.
  for (Case c : cases) {
    c.record["$type"] = "ChoppableSaveData";
    ASSERT_TRUE(engine::SaveFile::SaveRaw("R1UnitNum" + std::to_string(id), c.record));
    Choppable* unit = MakeUnit("Unit" + std::to_string(id), MakeData(UnitType::Tree, 100, logDef),
                               4, {float(id) * 5, 0, 0}, id);
    unit->enableSaveLoad = true;
    Frames(1);
    // The dump is cut to 80 characters, since the record with 300 items would otherwise flood the
    // message.
    EXPECT_EQ(unit->health, c.health) << c.record.dump().substr(0, 80);
    EXPECT_EQ(unit->currentVisualLevel, c.stage) << c.record.dump().substr(0, 80);
    EXPECT_EQ(unit->SpawnedResourceCount(), c.items) << c.record.dump().substr(0, 80);
    ++id;
  }
  EXPECT_TRUE(log.Contains("out of range"));
  EXPECT_TRUE(log.Contains("only the first 256 are restored"));
}

TEST_F(ChoppableTest, QueueWritesOneUnitPerFrameAndEachUnitOnce) {
  std::vector<Choppable*> units;
  for (int i = 0; i < 3; ++i) {
    units.push_back(MakeUnit("U" + std::to_string(i), MakeData(UnitType::Tree, 100, logDef), 4,
                             {float(i) * 5, 0, 0}, i));
  }
  Frames(1);
  for (Choppable* u : units) managers->AddChoppableToSaveQueue(u);
  // Unit 1 is still waiting and null is no unit, so neither call adds an entry: unit 0 is written,
  // and 1 and 2 remain.
  managers->AddChoppableToSaveQueue(units[1]);
  managers->AddChoppableToSaveQueue(nullptr);
  EXPECT_TRUE(engine::SaveFile::KeyExists("R1UnitNum0")) << "the first write is at once";
  EXPECT_FALSE(engine::SaveFile::KeyExists("R1UnitNum1"));
  EXPECT_EQ(managers->QueuedCount(), 2) << "a queued unit is not queued twice";
  Frames(1);
  EXPECT_TRUE(engine::SaveFile::KeyExists("R1UnitNum1"));
  EXPECT_FALSE(engine::SaveFile::KeyExists("R1UnitNum2"));
  Frames(1);
  EXPECT_TRUE(engine::SaveFile::KeyExists("R1UnitNum2"));
  // The queue is empty after the last write; one more frame lets the saving routine see that and
  // end.
  Frames(1);
  EXPECT_FALSE(managers->IsSaving());
  EXPECT_FALSE(managers->choppableSaveCor);

  // Switches to writes spaced by time. The first unit is again written at once and the second 0.1
  // s later, so the checks at 0.05 s and 0.15 s lie on either side of it.
  managers->perFrameSave = false;
  managers->intervalSave = 0.1f;
  // Set directly, without damage, so that the new record differs from the 100 saved earlier.
  units[0]->health = 11;
  units[1]->health = 22;
  managers->AddChoppableToSaveQueue(units[0]);
  managers->AddChoppableToSaveQueue(units[1]);
  Seconds(0.05f);
  EXPECT_EQ(engine::SaveFile::Load("R1UnitNum1", ChoppableSaveData{}).health, 100.0f);
  Seconds(0.1f);
  EXPECT_EQ(engine::SaveFile::Load("R1UnitNum1", ChoppableSaveData{}).health, 22.0f);
}

TEST_F(ChoppableTest, PauseAndQuitWriteWhatIsQueuedUnderTheRegionTakenAtStart) {
  std::vector<Choppable*> units;
  for (int i = 0; i < 4; ++i) {
    units.push_back(MakeUnit("U" + std::to_string(i), MakeData(UnitType::Tree, 100, logDef), 4,
                             {float(i) * 5, 0, 0}, i));
  }
  Frames(1);
  // Changed after the units have started, so a key built at save time would begin with R2 and fail
  // the checks below.
  manager->saveKeyPrefix = "R2";  // another region's manager takes over; the units stay R1's
  for (Choppable* u : units) managers->AddChoppableToSaveQueue(u);
  // Four were added and the first was written at once.
  EXPECT_EQ(managers->QueuedCount(), 3);
  // Must empty the queue within this call: no frame runs before the checks, as none may follow
  // once an app is suspended.
  world.SendApplicationPause(true);
  EXPECT_EQ(managers->QueuedCount(), 0);
  EXPECT_FALSE(managers->IsSaving());
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(engine::SaveFile::KeyExists("R1UnitNum" + std::to_string(i))) << i;
    EXPECT_FALSE(engine::SaveFile::KeyExists("R2UnitNum" + std::to_string(i))) << i;
  }
  world.SendApplicationPause(false);

  // A new health value tells the records written on quitting from those written on the pause.
  for (Choppable* u : units) u->health = 33;
  for (Choppable* u : units) managers->AddChoppableToSaveQueue(u);
  world.Quit();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(engine::SaveFile::Load("R1UnitNum" + std::to_string(i), ChoppableSaveData{}).health,
              33.0f)
        << i;
  }
}

TEST_F(ChoppableTest, SettledLogQueuesItsUnit) {
  Choppable* unit = MakeUnit("Pine", MakeData(UnitType::Tree, 100, logDef), 4, {}, 5);
  Frames(1);
  DamageTo(unit, 45);
  ASSERT_EQ(unit->SpawnedResourceCount(), 2);
  EXPECT_FALSE(engine::SaveFile::KeyExists("R1UnitNum5")) << "damage alone is not written";
  // Called by hand in place of a real landing. The log passes it on to its unit, and as nothing
  // else is queued the record is written at once.
  unit->spawnedResources[0]->OnGround();
  auto saved = engine::SaveFile::Load("R1UnitNum5", ChoppableSaveData{});
  EXPECT_EQ(saved.currentVisualLevel, 2);
  // The second log has not settled, but it is part of the record too.
  EXPECT_EQ(saved.spawnedResourcesSaveData.size(), 2u);
}

// ---- authoring ----

TEST_F(ChoppableTest, AuthoringToolNumbersUnitsAndFindsTheirStagesAlongTheModelPath) {
  engine::GameObject* grove = world.CreateObject("Grove");
  auto* tool = grove->AddComponent<EditorCustomTools>();
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* tree = world.CreateObject("Tree" + std::to_string(i), &grove->transform());
    // Ids of 40 and 41 to begin with, so that 0 and 1 below can come only from the tool.
    tree->AddComponent<Choppable>()->Id = 40 + i;
    // Model path: first child, its third child, that one's first child.
    engine::GameObject* model = world.CreateObject("Model", &tree->transform());
    // A and B just fill the first two places, so that Lods becomes the third child on the path.
    world.CreateObject("A", &model->transform());
    world.CreateObject("B", &model->transform());
    engine::GameObject* lods = world.CreateObject("Lods", &model->transform());
    engine::GameObject* holder = world.CreateObject("Holder", &lods->transform());
    for (int j = 1; j <= 4; ++j) {
      if (i == 1 && j == 3) continue;  // a missing stage stays empty
      world.CreateObject("SM_Pine_" + std::to_string(j), &holder->transform());
    }
  }
  world.CreateObject("Sign", &grove->transform());  // a child without a unit
  tool->FetchChoppables();
  // Two trees and the sign: a child without a unit keeps its place as an empty entry, which the
  // later steps have to pass over.
  ASSERT_EQ(tool->choppables.size(), 3u);
  EXPECT_FALSE(tool->choppables[2]);
  tool->AssignIdsToChoppables();
  EXPECT_EQ(tool->choppables[0]->Id, 0);
  EXPECT_EQ(tool->choppables[1]->Id, 1);
  tool->FetchVisuals();
  ASSERT_EQ(tool->choppables[1]->visualLevels.size(), 4u);
  // Names count from 1 and the list from 0, so stage 4 sits at index 3. It keeps that index in the
  // second tree, where stage 3 is missing.
  EXPECT_EQ(tool->choppables[0]->visualLevels[3]->name, "SM_Pine_4");
  EXPECT_FALSE(tool->choppables[1]->visualLevels[2]);
  EXPECT_EQ(tool->choppables[1]->visualLevels[3]->name, "SM_Pine_4");
}

}  // namespace
}  // namespace woodyard::production_test
