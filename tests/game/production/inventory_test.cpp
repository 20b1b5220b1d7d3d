// Carried inventory: the column layout, adding with its landing, taking from the middle, the carry
// pose, capacity, the tutorial hook, and the money collection with its timing, effects and report.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "carry_fixture.h"
#include "engine/tween/tweens.h"
#include "game/progression/tutorial_manager.h"
#include "support/vec_expect.h"

namespace woodyard::production_test::carry {
namespace {

using engine::Vec3;

using woodyard::test::ExpectNear;

// Gives the money tests a finer clock than the frames used elsewhere. Layout and carry tests
// mostly use the coarser stepping of the base fixture.
class InventoryTest : public CarryTest {
 protected:
  // Steps the world in small frames so landings 0.01 s apart fall in different frames.
  void FineSeconds(float seconds) {
    // Rounds instead of truncating: a quotient such as 0.305 / 0.0025 may come out just under 122,
    // and a cast would then lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / kFine));
    for (int i = 0; i < frames; ++i) world.Step(kFine);
  }
  // A frame of 0.0025 s puts four frames between landings 0.01 s apart, so a checkpoint halfway
  // between two of them is two frames away from either.
  static constexpr float kFine = 1.0f / 400.0f;
};

TEST_F(InventoryTest, SlotsStackStraightUpOneGapPerFullLayer) {
  struct Case {
    std::string name;
    Vector3Int size;
    Vec3 gaps, offset;
    int index;
    Vec3 expected;
  };
  // The level is the index divided by the items per layer, rounded down, and the height is
  // offset.y + level * gaps.y. For index 19 with nine per layer that is level 2, so 2 * 0.5 = 1.0.
  // In the last case the row of -2 counts as 1, a layer holds 1 * 3 items, and index 3 opens level
  // 1.
  const std::vector<Case> cases = {
      {"first of default", {3, 3, 3}, {0.5f, 0.5f, 0.5f}, {}, 0, {0, 0, 0}},
      {"ninth shares the bottom", {3, 3, 3}, {0.5f, 0.5f, 0.5f}, {}, 8, {0, 0, 0}},
      {"tenth starts the next level", {3, 3, 3}, {0.5f, 0.5f, 0.5f}, {}, 9, {0, 0.5f, 0}},
      {"x and z gaps are not used", {3, 3, 3}, {2, 0.5f, 2}, {}, 19, {0, 1.0f, 0}},
      {"one per level", {1, 1, 1}, {0.5f, 0.3f, 0.5f}, {}, 4, {0, 1.2f, 0}},
      {"offset is the bottom", {1, 1, 1}, {0, 0.25f, 0}, {1, 2, 3}, 2, {1, 2.5f, 3}},
      {"zero layer size steps every item", {0, 0, 0}, {0, 0.5f, 0}, {}, 3, {0, 1.5f, 0}},
      {"a negative row counts as one", {-2, 3, 1}, {0, 0.5f, 0}, {}, 3, {0, 0.5f, 0}},
  };
  Worker w = MakeWorker();
  for (const Case& c : cases) {
    w.inventory->stackSize = c.size;
    w.inventory->stackGaps = c.gaps;
    w.inventory->stackOffset = c.offset;
    ExpectNear(w.inventory->SlotPosition(c.index), c.expected, c.name);
  }
}

TEST_F(InventoryTest, AnAddedItemJumpsOntoTheTopSlotAndLandsWithEffectSoundAndTap) {
  Worker w = MakeWorker({5, 0, 0});
  // One item per layer puts every index at its own height, so slot 1 lies one gap above slot 0.
  w.inventory->stackSize = {1, 1, 1};
  w.inventory->vibrateOnItemCollect = true;
  w.inventory->stackItemRotation = {0, 90, 0};
  Carry(w, {&logDef});
  Seconds(1);  // the first landing's effect is over
  ASSERT_EQ(EffectsPlaying(kEffectTemplate), 0);
  // The first item has tapped already, since the option was on while it landed. The later check
  // therefore compares with this count and not with zero.
  const int tapsBefore = engine::Vibration::Count(engine::VibrationKind::Pop);

  Resource* item = Spawn(plankDef, {0, 0, 10});
  w.inventory->AddItem(item);
  EXPECT_EQ(w.inventory->ItemCount(), 2);
  EXPECT_EQ(w.inventory->PeekLastItem(), item);
  EXPECT_EQ(item->transform().parent(), &w.stackPoint->transform());
  // The worker stands at x = 5, so keeping the item's local position instead of its world position
  // would make it jump by the offset of the new parent.
  ExpectNear(item->transform().position(), {0, 0, 10}, "keeps its world position when parented");
  EXPECT_EQ(engine::AudioLog::Count("pickup"), 1);  // the first item's landing

  Seconds(w.inventory->jumpDuration / 2);
  EXPECT_EQ(engine::AudioLog::Count("pickup"), 1) << "nothing plays before it lands";
  // The extra 0.05 s carries the clock past the landing frame without reaching the end of the
  // effect.
  Seconds(w.inventory->jumpDuration / 2 + 0.05f);
  ExpectNear(item->transform().localPosition(), {0, 0.5f, 0}, "lands on slot 1");
  ExpectNear(item->transform().localRotation().EulerAngles(), {0, 90, 0}, "turned");
  EXPECT_EQ(engine::AudioLog::Count("pickup"), 2);
  const engine::AudioPlay* play = engine::AudioLog::Last();
  ASSERT_NE(play, nullptr);
  EXPECT_GE(play->pitch, 0.95f);
  EXPECT_LE(play->pitch, 1.0f);
  EXPECT_EQ(engine::Vibration::Count(engine::VibrationKind::Pop), tapsBefore + 1);
  EXPECT_EQ(EffectsPlaying(kEffectTemplate), 1) << "one effect per landing";
  Seconds(0.55f);
  EXPECT_EQ(EffectsPlaying(kEffectTemplate), 0) << "back in the pool after its main duration";
}

TEST_F(InventoryTest, CapacityIsForTheCallerAndTheCarryPoseFollowsEveryChange) {
  Worker w = MakeWorker();
  EXPECT_FLOAT_EQ(w.inventory->CarryLayerWeight(), 0);
  std::vector<const ResourceDataRef*> ten(10, &logDef);
  Carry(w, ten);
  EXPECT_FLOAT_EQ(w.inventory->CarryLayerWeight(), 1);
  EXPECT_FALSE(w.inventory->CanAddItems()) << "the eleventh is refused by its caller";
  // The limit is a question the caller must ask through CanAddItems. Code that adds without asking
  // overfills the inventory, and the item is accepted like any other.
  w.inventory->AddItem(Spawn(logDef));
  EXPECT_EQ(w.inventory->ItemCount(), 11) << "AddItem itself does not test the capacity";

  while (w.inventory->ItemCount() > 1) w.inventory->TakeLastItem();
  EXPECT_FLOAT_EQ(w.inventory->CarryLayerWeight(), 1);
  // The last item leaves by index here and not through TakeLastItem, which shows that both ways of
  // taking update the carry pose.
  w.inventory->TakeItemAtIndex(0);
  EXPECT_FLOAT_EQ(w.inventory->CarryLayerWeight(), 0);
  EXPECT_EQ(w.inventory->TakeLastItem(), nullptr) << "nothing to take";
  EXPECT_FLOAT_EQ(w.inventory->CarryLayerWeight(), 0);
}

TEST_F(InventoryTest, TakingFromTheMiddleMovesTheItemsAboveDownAtOnceInOrder) {
  Worker w = MakeWorker();
  // With nine items per layer all five would lie at the same height, and a shift by one slot could
  // not be seen.
  w.inventory->stackSize = {1, 1, 1};
  Carry(w, {&logDef, &logDef, &plankDef, &stoneDef, &plankDef});
  std::vector<Resource*> before;
  for (int i = 0; i < 5; ++i) before.push_back(w.inventory->PeekItemAtIndex(i));

  // 5 is the first index past the end of five items. A bad index must return null and leave the
  // list as it was.
  for (int bad : {-1, 5, 99}) {
    EXPECT_EQ(w.inventory->PeekItemAtIndex(bad), nullptr) << bad;
    EXPECT_EQ(w.inventory->TakeItemAtIndex(bad), nullptr) << bad;
    EXPECT_EQ(w.inventory->ItemCount(), 5) << bad;
  }

  // Items 3 and 4 become 2 and 3 and keep their order. No frame passes before the position checks,
  // so the move down is immediate and not animated.
  EXPECT_EQ(w.inventory->TakeItemAtIndex(2), before[2]);
  ASSERT_EQ(w.inventory->ItemCount(), 4);
  EXPECT_EQ(w.inventory->PeekItemAtIndex(2), before[3]);
  EXPECT_EQ(w.inventory->PeekItemAtIndex(3), before[4]);
  ExpectNear(before[3]->transform().localPosition(), w.inventory->SlotPosition(2), "3 -> 2");
  ExpectNear(before[4]->transform().localPosition(), w.inventory->SlotPosition(3), "4 -> 3");
  ExpectNear(before[1]->transform().localPosition(), w.inventory->SlotPosition(1), "below stays");
}

TEST_F(InventoryTest, AnItemStillInTheAirLandsOnItsNewSlotWhenOneBelowIsTaken) {
  Worker w = MakeWorker();
  w.inventory->stackSize = {1, 1, 1};
  Carry(w, {&logDef, &logDef});
  Resource* flying = Spawn(plankDef, {3, 0, 0});
  w.inventory->AddItem(flying);
  Seconds(0.1f);
  // The flying plank goes from index 2 to index 1 while its jump still aims at the old slot. That
  // jump has to be dropped, or on landing it would put the plank one gap too high.
  w.inventory->TakeItemAtIndex(0);
  ExpectNear(flying->transform().localPosition(), w.inventory->SlotPosition(1),
             "moved down at once");
  Seconds(w.inventory->jumpDuration);
  ExpectNear(flying->transform().localPosition(), w.inventory->SlotPosition(1),
             "its old jump does not carry it back up");
}

TEST_F(InventoryTest, AnItemTakenOverMidJumpFinishesTheOldJumpBeforeItChangesParent) {
  Worker w = MakeWorker({0, 0, 0});
  Stacker* pile = MakeStacker(7, ResourceType::All);
  pile->transform().SetPosition({10, 0, 0});
  pile->jumpPower = 1;
  // A slow jump keeps the log in the air for the ten frames below. The pile is ten units from the
  // worker, so its slot can't be confused with the carried one.
  pile->jumpDuration = 1.0f;
  Resource* item = Spawn(logDef, {10, 3, 0});
  pile->TryAddItem(item);
  Frames(10);  // placed, still in the air above the pile
  ASSERT_TRUE(engine::Tweens::IsTweening(item->transform()));

  Resource* taken = pile->TakeLastItem();
  ASSERT_EQ(taken, item);
  // AddItem has to finish the pile's jump while the log is still a child of the pile. The target
  // slot belongs to the pile, so the end position is only right before the parent changes.
  w.inventory->AddItem(taken);
  // The pile's jump ended where it lands (on the pile's slot 0), and the new jump starts there.
  ExpectNear(item->transform().position(), pile->transform().TransformPoint(pile->SlotPosition(0)),
             "starts from the pile's slot");
  Seconds(w.inventory->jumpDuration + 0.05f);
  ExpectNear(item->transform().localPosition(), w.inventory->SlotPosition(0), "lands carried");
}

TEST_F(InventoryTest, AnItemHandedOnBeforeItLandsPlaysNoPickupLanding) {
  Worker w = MakeWorker();
  Stacker* target = MakeStacker(8, ResourceType::All);
  Resource* item = Spawn(logDef, {0, 0, 5});
  w.inventory->AddItem(item);
  Frames(3);
  target->TryAddItem(w.inventory->TakeLastItem());
  // Waits past the moment the first jump would have landed, so a landing callback left behind
  // would have played its sound by now.
  Seconds(w.inventory->jumpDuration + 0.1f);
  EXPECT_EQ(engine::AudioLog::Count("pickup"), 0);
  EXPECT_EQ(item->transform().parent(), &target->transform());
  EXPECT_EQ(target->PlacedItemCount(), 1);
}

TEST_F(InventoryTest, SetCapacityTruncatesTowardZeroAndLogs) {
  struct Case {
    float value;
    int expected;
  };
  // -1.5 becomes -1, where rounding down would give -2. Values outside the int range are clamped
  // to its ends, because a plain cast of them is undefined in C++. Negative capacities are stored
  // as they are.
  const std::vector<Case> cases = {
      {12.7f, 12}, {3.0f, 3}, {-1.5f, -1}, {1e20f, INT_MAX}, {-1e20f, INT_MIN}};
  Worker w = MakeWorker();
  for (const Case& c : cases) {
    log.Clear();
    w.inventory->SetCapacity(c.value);
    EXPECT_EQ(w.inventory->maxItems, c.expected) << c.value;
    EXPECT_TRUE(log.Contains("Capacity Set")) << c.value;
  }
  w.inventory->SetCapacity(std::numeric_limits<float>::quiet_NaN());
  // INT_MIN is what the last case of the loop left behind, so this expectation depends on the
  // order of the cases.
  EXPECT_EQ(w.inventory->maxItems, INT_MIN) << "a value that is not a number changes nothing";
}

TEST_F(InventoryTest, EveryChangeAdvancesTheTutorialWaitingAtStepFive) {
  auto* tutorial = world.CreateObject("Tutorial")->AddComponent<TutorialManager>();
  // Seven entries give the valid indexes 0 to 6, so the advance from step 5 to step 6 stays inside
  // the data.
  tutorial->tutorialData.resize(7);  // the seven steps, without start actions
  Worker worker = MakeWorker();
  Worker assistant = MakeWorker({4, 0, 0});
  // Without the player's tag, the assistant shows that the hook does not look at who carries.
  assistant.object->tag = "Untagged";

  tutorial->tutorialIndex = 4;
  worker.inventory->AddItem(Spawn(logDef));
  EXPECT_EQ(tutorial->tutorialIndex, 4) << "another step is not advanced";

  tutorial->tutorialIndex = 5;
  assistant.inventory->AddItem(Spawn(logDef));
  EXPECT_EQ(tutorial->tutorialIndex, 6) << "an assistant's pickup counts too";

  // Each successful change has moved the index on to 6, so it is set back to 5 before the next one
  // is tried.
  tutorial->tutorialIndex = 5;
  worker.inventory->TakeLastItem();
  EXPECT_EQ(tutorial->tutorialIndex, 6) << "taking counts";

  tutorial->tutorialIndex = 5;
  tutorial->SetIsTutorial(false);
  worker.inventory->AddItem(Spawn(logDef));
  EXPECT_EQ(tutorial->tutorialIndex, 5) << "not while the tutorial is over";
}

// ---- money ----

class MoneyCollectionTest : public InventoryTest {
 protected:
  // A money pile of `placed` bundles worth 10 each and `queued` more still waiting for a slot.
  Stacker* MoneyPile(int placed, int queued = 0) {
    if (queued == 0) return FilledStacker(20, ResourceType::Money, moneyDef, placed, {0, 0, 6});
    // For 3 placed and 2 queued: two bundles are filled in first, then three are offered within
    // one frame. The first of those takes the third slot and the other two wait, which makes 5
    // stacked and 3 placed.
    Stacker* pile = FilledStacker(20, ResourceType::Money, moneyDef, placed - 1, {0, 0, 6});
    // An idle pile places the first item it is offered at once; the rest of the frame's wait.
    for (int i = 0; i < queued + 1; ++i) pile->TryAddItem(Spawn(moneyDef));
    return pile;
  }
};

TEST_F(MoneyCollectionTest, APileEmptiesInOneFrameReportsItsTotalAtOnceAndPaysAsEachBundleLands) {
  Worker w = MakeWorker();
  Stacker* pile = MakeStacker(20, ResourceType::Money);
  pile->transform().SetPosition({0, 0, 6});
  pile->jumpPower = 1;
  pile->jumpDuration = 0.5f;
  for (int i = 0; i < 3; ++i) pile->TryAddItem(Spawn(moneyDef));
  Frames(2);  // all three placed, the last one still in the air
  Resource* airborne = pile->stackedItems.back().get();
  ASSERT_TRUE(engine::Tweens::IsTweening(airborne->transform()));
  // Worked out before the collection, while the bundle still belongs to the pile. It is compared
  // afterwards with the place where the bundle starts its flight to the worker.
  const Vec3 airborneSlot = pile->transform().TransformPoint(pile->SlotPosition(2));

  // The balance is shared static state, so the money tests compare differences from a starting
  // value and not absolute amounts.
  const int cash = CurrencyManager::Cash();
  const int64_t frame = engine::Time::frameCount();
  w.inventory->CollectMoney(pile);
  EXPECT_EQ(pile->StackedItemCount(), 0) << "the whole pile in the frame of the step";
  ASSERT_EQ(tasks->earned, std::vector<int>{30});
  EXPECT_EQ(tasks->earnedAtFrame[0], frame) << "reported before anything lands";
  // Bundles fly to the collect point and not to the stack point used for carried items, which fits
  // the check below that the item count stays 0.
  EXPECT_EQ(airborne->transform().parent(), &w.collectPoint->transform());
  ExpectNear(airborne->transform().position(), airborneSlot,
             "the pile's jump ends in the pile before the bundle changes parent");

  // Landings at k * 0.01 s + jumpDuration (0.3 s).
  const struct {
    float at;
    int paid;
    int effects;
  } checkpoints[] = {{0.305f, 0, 0}, {0.315f, 10, 0}, {0.325f, 20, 0}, {0.34f, 30, 1}};
  // The times in the table count from the collection, so each round steps only the difference. The
  // bundles land at 0.31, 0.32 and 0.33 s, and the checkpoints fall between them; only the last
  // landing brings effect, sound and vibration.
  float elapsed = 0;
  for (const auto& c : checkpoints) {
    FineSeconds(c.at - elapsed);
    elapsed = c.at;
    EXPECT_EQ(CurrencyManager::Cash() - cash, c.paid) << "at " << c.at;
    EXPECT_EQ(EffectsPlaying(kMoneyEffectTemplate), c.effects) << "at " << c.at;
    EXPECT_EQ(engine::AudioLog::Count("coins"), c.effects) << "at " << c.at;
    EXPECT_EQ(engine::Vibration::Count(engine::VibrationKind::Peek), c.effects) << "at " << c.at;
  }
  const engine::AudioPlay* play = engine::AudioLog::Last();
  ASSERT_NE(play, nullptr);
  EXPECT_FLOAT_EQ(play->pitch, 1);
  EXPECT_EQ(engine::ObjectPool::Current()->SpawnedCount("templates/money.json"), 0)
      << "every bundle went back to the pool";
  EXPECT_EQ(w.inventory->ItemCount(), 0) << "money is never carried";

  // The effect lives its main duration (1 s) plus 2 s.
  FineSeconds(2.9f);
  EXPECT_EQ(EffectsPlaying(kMoneyEffectTemplate), 1);
  FineSeconds(0.2f);
  EXPECT_EQ(EffectsPlaying(kMoneyEffectTemplate), 0);
}

TEST_F(MoneyCollectionTest, LandingDelaysStopGrowingAtHalfASecond) {
  Worker w = MakeWorker();
  Stacker* pile = MoneyPile(60);
  const int cash = CurrencyManager::Cash();
  w.inventory->CollectMoney(pile);
  // Bundle k lands at min(k * 0.01, 0.5) + 0.3 s: the 49th at 0.79 s, the 50th to 60th at 0.8 s.
  FineSeconds(0.795f);
  EXPECT_EQ(CurrencyManager::Cash() - cash, 49 * 10);
  EXPECT_EQ(engine::AudioLog::Count("coins"), 0);
  // Without the limit, bundle 60 would land at 0.6 + 0.3 = 0.9 s and only the first 50 would be
  // paid by now. The single sound belongs to the last bundle, although eleven land together.
  FineSeconds(0.01f);
  EXPECT_EQ(CurrencyManager::Cash() - cash, 60 * 10);
  EXPECT_EQ(engine::AudioLog::Count("coins"), 1);
}

TEST_F(MoneyCollectionTest, QueuedBundlesStayAndNoneOfTheTakenCountsAsTheLast) {
  Worker w = MakeWorker();
  Stacker* pile = MoneyPile(3, 2);
  ASSERT_EQ(pile->PlacedItemCount(), 3);
  const int cash = CurrencyManager::Cash();
  w.inventory->CollectMoney(pile);
  EXPECT_EQ(tasks->earned, std::vector<int>{30});
  EXPECT_EQ(pile->PlacedItemCount(), 0);
  EXPECT_EQ(pile->StackedItemCount(), 2);
  // The three bundles have landed by 0.33 s and are paid in full. A bundle counts as the last only
  // if its removal empties the pile, and two queued ones remain, so the closing sound, vibration
  // and effect are left out.
  FineSeconds(0.5f);
  EXPECT_EQ(CurrencyManager::Cash() - cash, 30);
  EXPECT_EQ(engine::AudioLog::Count("coins"), 0);
  EXPECT_EQ(engine::Vibration::Count(engine::VibrationKind::Peek), 0);
  EXPECT_EQ(made[kMoneyEffectTemplate], 0);
}

TEST_F(MoneyCollectionTest, AnInventoryThatDoesNotCollectLeavesThePileAndReportsNothing) {
  Worker w = MakeWorker();
  w.inventory->canCollectMoney = false;
  Stacker* pile = MoneyPile(2);
  const int cash = CurrencyManager::Cash();
  w.inventory->CollectMoney(pile);
  // The wait is longer than a landing takes, so a payment that was merely delayed would show up as
  // well.
  FineSeconds(0.5f);
  EXPECT_EQ(pile->PlacedItemCount(), 2);
  EXPECT_TRUE(tasks->earned.empty());
  EXPECT_EQ(CurrencyManager::Cash(), cash);
}

TEST_F(MoneyCollectionTest, OverlappingCollectionsPayOnlyWhatEachTook) {
  Worker w = MakeWorker();
  Stacker* pile = MoneyPile(2);
  const int cash = CurrencyManager::Cash();
  w.inventory->CollectMoney(pile);
  Frames(1);
  pile->TryAddItem(Spawn(moneyDef));
  Frames(1);
  // The second collection begins only two frames after the first and finds one new bundle. Each
  // call keeps its own total, so the reports are 20 and 10 and nothing is paid twice.
  w.inventory->CollectMoney(pile);
  EXPECT_EQ(tasks->earned, (std::vector<int>{20, 10}));
  FineSeconds(0.6f);
  EXPECT_EQ(CurrencyManager::Cash() - cash, 30);
  EXPECT_EQ(engine::AudioLog::Count("coins"), 2) << "each collection had its last bundle";
}

}  // namespace
}  // namespace woodyard::production_test::carry
