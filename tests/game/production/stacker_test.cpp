// Stacks: acceptance and its log lines, slot layout, one placement per frame, last-in first-out
// hand-out, the debounced save (and its flush on pause and quit), reloading the saved stack, the
// take-over of an item another store is still moving, and the count label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/particle_effect.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/production/stacker_count_text.h"
#include "production_fixture.h"
#include "support/vec_expect.h"

namespace woodyard::production_test {
namespace {

using engine::Vec3;

using woodyard::test::ExpectNear;

// Steps stackers through known numbers of frames and checks counts, positions, events and saved
// records along the way. An accepted item is placed at once when the stacker is idle; otherwise it
// waits in a queue that a routine empties at one item per frame. The end of such a run, or taking
// an item, starts a half-second save timer, and a new stacker with the same id reads the record in
// its start step. Timing therefore matters, since an item can be queued, placed but still in the
// air, or landed.
class StackerTest : public ProductionTest {
 protected:
  // Offers `placed + queued` items in one frame and runs until `placed` of them are placed.
  std::vector<Resource*> Fill(Stacker& s, int placed, int queued,
                              const ResourceDataRef* definition = nullptr) {
    std::vector<Resource*> items;
    for (int i = 0; i < placed + queued; ++i) {
      Resource* item = Spawn(definition ? *definition : plankDef);
      // Values run from 1 in the order offered, so a test can tell which item sits where.
      item->value = i + 1;
      items.push_back(item);
      s.TryAddItem(item);
    }
    // Fill(s, 3, 2) places one item during the first TryAddItem and two in the two frames here,
    // which leaves two queued. With placed at zero the count is -1 and the frame loop does not
    // run.
    Frames(placed - 1);  // the first is placed at once, then one per frame
    return items;
  }

  // Keeps the two refusal texts and drops other lines, such as those for saving, so a test can
  // compare the result exactly.
  std::vector<std::string> RefusalLines() const {
    std::vector<std::string> out;
    for (const auto& line : log.Lines()) {
      if (line.text == "Wrong resource type" || line.text == "Stack is full")
        out.push_back(line.text);
    }
    return out;
  }

  void SaveRecord(const std::string& key, const nlohmann::json& records) {
    ASSERT_TRUE(engine::SaveFile::Save(
        key, nlohmann::json{{"StackerResources", records}}.get<StackerSaveData>()));
  }
};

TEST_F(StackerTest, AcceptanceFollowsMaskCapacityAndRestrictionWithItsLogLines) {
  struct Case {
    std::string name;
    ResourceType mask;
    bool limited;
    int placed, queued;
    bool forced;
    ResourceType offered;
    bool accepted;
    std::vector<std::string> lines;
  };
  const ResourceType woodOrPlank = ResourceType::Wood | ResourceType::Plank;
  // The default capacity is 44, so 43 items leave one place and 40 placed plus 4 queued fill the
  // stack. A restriction is tested before type and capacity and logs nothing, and a wrong type is
  // reported ahead of a full stack.
  const std::vector<Case> cases = {
      {"room left", ResourceType::All, true, 43, 0, false, ResourceType::Wood, true, {}},
      {"queued items count",
       ResourceType::All,
       true,
       40,
       4,
       false,
       ResourceType::Plank,
       false,
       {"Stack is full"}},
      {"type test first",
       ResourceType::Stone,
       true,
       40,
       4,
       false,
       ResourceType::Wood,
       false,
       {"Wrong resource type"}},
      {"unlimited ignores capacity",
       ResourceType::All,
       false,
       40,
       4,
       false,
       ResourceType::Wood,
       true,
       {}},
      {"restricted is silent", ResourceType::All, true, 0, 0, true, ResourceType::Wood, false, {}},
      {"restricted even when wrong",
       ResourceType::Stone,
       true,
       40,
       4,
       true,
       ResourceType::Wood,
       false,
       {}},
      {"combined mask", woodOrPlank, true, 0, 0, false, ResourceType::Plank, true, {}},
      {"outside combined mask",
       woodOrPlank,
       true,
       0,
       0,
       false,
       ResourceType::Money,
       false,
       {"Wrong resource type"}},
      {"None goes everywhere",
       ResourceType::Stone,
       true,
       0,
       0,
       false,
       ResourceType::None,
       true,
       {}},
      {"None mask",
       ResourceType::None,
       true,
       0,
       0,
       false,
       ResourceType::Wood,
       false,
       {"Wrong resource type"}},
      {"combined type needs all bits",
       ResourceType::Wood,
       true,
       0,
       0,
       false,
       woodOrPlank,
       false,
       {"Wrong resource type"}},
  };
  int id = 100;
  for (const Case& c : cases) {
    // Filled under the All mask, because a narrower one could refuse the planks; the conditions of
    // the case are set afterwards. A fresh id per case keeps stacks saved by earlier cases from
    // being loaded.
    Stacker* s = MakeStacker(id++, ResourceType::All);
    Fill(*s, c.placed, c.queued);
    ASSERT_EQ(s->PlacedItemCount(), c.placed) << c.name;
    ASSERT_EQ(s->StackedItemCount(), c.placed + c.queued) << c.name;
    s->resourceType = c.mask;
    s->isLimited = c.limited;
    s->forcedRestriction = c.forced;
    // Drops the lines written while filling, so the ones left come from CanAddItem alone.
    log.Clear();
    EXPECT_EQ(s->CanAddItem(c.offered), c.accepted) << c.name;
    EXPECT_EQ(RefusalLines(), c.lines) << c.name;
  }
}

TEST_F(StackerTest, RefusedItemIsLeftWithTheCaller) {
  Stacker* s = MakeStacker(1, ResourceType::Wood);
  Resource* stone = Spawn(stoneDef);
  s->TryAddItem(stone);
  EXPECT_EQ(s->StackedItemCount(), 0);
  EXPECT_EQ(stone->transform().parent(), nullptr);
  s->TryAddItem(nullptr);  // no crash, nothing queued
  EXPECT_EQ(s->StackedItemCount(), 0);
}

TEST_F(StackerTest, SlotLayoutFillsRowsThenRowsThenLayersWithGapsClampedToMaxHeight) {
  struct Case {
    std::string name;
    Vec3 offset;
    Vector3Int size;
    Vec3 gaps;
    float maxHeight;
    int slot;
    Vec3 expected;
  };
  const Vec3 zero{0, 0, 0};
  const Vec3 half{0.5f, 0.5f, 0.5f};
  // Slot 43 in a 3 by 3 layout: 43 / 9 gives layer 4 with 7 left, and 7 / 3 gives row 2 and column
  // 1, so gaps of 0.5 put it at (0.5, 2, 1). Columns come from size.x and rows from size.y: with
  // {2, 4, 1} a layer holds 8, so slot 9 is the second item of the second layer. Gaps of 12 and 20
  // come out as 9, and a size of zero counts as one.
  const std::vector<Case> cases = {
      {"first", zero, {3, 3, 3}, half, 9, 0, {0, 0, 0}},
      {"along the row", zero, {3, 3, 3}, half, 9, 2, {1, 0, 0}},
      {"second row", zero, {3, 3, 3}, half, 9, 3, {0, 0, 0.5f}},
      {"last of a layer", zero, {3, 3, 3}, half, 9, 8, {1, 0, 1}},
      {"second layer", zero, {3, 3, 3}, half, 9, 9, {0, 0.5f, 0}},
      {"44th item", zero, {3, 3, 3}, half, 9, 43, {0.5f, 2, 1}},
      {"offset", {1, 2, 3}, {3, 3, 3}, half, 9, 4, {1.5f, 2, 3.5f}},
      {"other sizes", zero, {2, 4, 1}, {1, 1, 1}, 9, 9, {1, 1, 0}},
      {"gap above max height", zero, {3, 3, 3}, {12, 20, 0.25f}, 9, 13, {9, 9, 0.25f}},
      {"zero row size is one column", zero, {0, 0, 0}, half, 9, 2, {0, 1, 0}},
  };
  Stacker* s = MakeStacker(1, ResourceType::All);
  for (const Case& c : cases) {
    s->stackOffset = c.offset;
    s->stackSize = c.size;
    s->stackGaps = c.gaps;
    s->maxHeight = c.maxHeight;
    ExpectNear(s->SlotPosition(c.slot), c.expected, c.name);
  }
}

TEST_F(StackerTest, PlacesOneItemPerFrameAndLandsEachInItsSlotWithAnEffect) {
  engine::Pool::RegisterTemplate("templates/place_effect.json",
                                 [this](engine::Transform* parent, Vec3, engine::Quat) {
                                   engine::GameObject* o = world.CreateObject("Puff", parent);
                                   auto* fx = o->AddComponent<engine::ParticleEffect>();
                                   // Plays once for half a second and then must return to the pool
                                   // without help from the test.
                                   fx->loop = false;
                                   fx->playOnAwake = false;
                                   fx->mainDuration = 0.5f;
                                   return o;
                                 });
  Stacker* s = MakeStacker(1, ResourceType::All);
  s->transform().SetPosition({10, 0, 0});
  s->jumpDuration = 0.25f;
  s->jumpPower = 1;
  s->itemPlaceParticleEffect = engine::TemplateRef("templates/place_effect.json");
  int added = 0;
  s->OnItemAdded.Add([&] { ++added; });

  std::vector<Resource*> items;
  for (int i = 0; i < 5; ++i) {
    items.push_back(Spawn(plankDef, {0, 0, 5}));
    s->TryAddItem(items.back());
  }
  // The first item was placed inside TryAddItem; the other four wait in the queue but already
  // count as stacked.
  EXPECT_EQ(s->PlacedItemCount(), 1);
  EXPECT_EQ(s->StackedItemCount(), 5);
  EXPECT_TRUE(s->isPlacing);
  for (int frame = 1; frame <= 4; ++frame) {
    Frames(1);
    EXPECT_EQ(s->PlacedItemCount(), 1 + frame);
  }
  EXPECT_EQ(added, 5);
  // One more frame for the routine to find the queue empty and end, which also starts the save
  // timer.
  Frames(1);
  EXPECT_FALSE(s->isPlacing);
  EXPECT_FLOAT_EQ(s->saveDataTimer, 0.5f);

  // Long enough for the last 0.25 s jump to land, short enough for the first half-second effect to
  // be still running, so five effects are live together.
  Seconds(0.3f);
  auto* pool = engine::ObjectPool::Current();
  EXPECT_EQ(pool->SpawnedCount("templates/place_effect.json"), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(items[i]->transform().parent(), &s->transform());
    ExpectNear(items[i]->transform().localPosition(), s->SlotPosition(i),
               "item " + std::to_string(i));
    EXPECT_EQ(items[i]->transform().localScale(), (Vec3{1, 1, 1}));
  }
  Seconds(0.5f);
  EXPECT_EQ(pool->SpawnedCount("templates/place_effect.json"), 0);
}

TEST_F(StackerTest, PlacementStartsAboveTheOriginTurnedOverAndJumpsAfterItsDelay) {
  Stacker* s = MakeStacker(1, ResourceType::All);
  s->transform().SetPosition({10, 0, 0});
  s->spawnHeight = 2;
  s->stackItemRotation = {0, 90, 0};
  s->jumpPower = 1;
  s->jumpDuration = 0.5f;
  s->itemPlaceDelay = 0.25f;
  // Fills slots 0 to 8, the whole first layer, so that the next item opens the second.
  Fill(*s, 9, 0);
  Frames(2);  // idle again, so the next item is placed at once
  Resource* item = Spawn(plankDef, {0, 0, -5});
  // A wrong scale and an inactive object show that placement resets both.
  item->transform().SetLocalScale({3, 3, 3});
  item->gameObject().SetActive(false);
  s->TryAddItem(item);

  // Slot 9 starts the second layer (y 0.5): the item starts straight above the origin at that
  // height plus spawnHeight, turned to (90, 0, 0), active at scale 1.
  ASSERT_EQ(s->PlacedItemCount(), 10);
  EXPECT_EQ(item->transform().parent(), &s->transform());
  EXPECT_TRUE(item->gameObject().activeSelf());
  EXPECT_EQ(item->transform().localScale(), (Vec3{1, 1, 1}));
  ExpectNear(item->transform().localPosition(), {0, 2.5f, 0}, "start point");
  EXPECT_NEAR(engine::Quat::Angle(item->transform().rotation(), engine::Quat::Euler(90, 0, 0)), 0,
              0.01f);
  Seconds(0.2f);
  ExpectNear(item->transform().localPosition(), {0, 2.5f, 0}, "before the delay is over");
  // 0.8 s in total, past the 0.25 s delay plus the 0.5 s jump.
  Seconds(0.6f);
  ExpectNear(item->transform().localPosition(), s->SlotPosition(9), "landed");
  EXPECT_NEAR(item->transform().localEulerAngles().y, 90, 0.01f);
}

TEST_F(StackerTest, TakeLastItemIsLastInFirstOutAndNeverHandsOutQueuedItems) {
  Stacker* s = MakeStacker(1, ResourceType::All);
  int removed = 0;
  s->OnItemRemoved.Add([&] { ++removed; });
  EXPECT_EQ(s->TakeLastItem(), nullptr);
  EXPECT_EQ(removed, 0);
  // At -1 no save is pending: taking from an empty stack changes nothing and must not start the
  // timer.
  EXPECT_FLOAT_EQ(s->saveDataTimer, -1);

  Resource* a = Spawn(plankDef);
  s->TryAddItem(a);  // idle: placed at once
  EXPECT_EQ(s->TakeLastItem(), a);
  EXPECT_EQ(removed, 1);
  Resource* b = Spawn(plankDef);
  s->TryAddItem(b);  // the routine is waiting for the next frame, so b waits in the queue
  // The item counts as stacked but is not yet placed, so there is nothing to take.
  EXPECT_EQ(s->TakeLastItem(), nullptr);
  EXPECT_EQ(s->StackedItemCount(), 1);
  Frames(1);
  EXPECT_EQ(s->PlacedItemCount(), 1);
  EXPECT_EQ(s->TakeLastItem(), b);
  EXPECT_EQ(removed, 2);
}

TEST_F(StackerTest, GetValuesListsPlacedBottomFirstThenQueued) {
  Stacker* s = MakeStacker(1, ResourceType::All);
  Fill(*s, 3, 2);
  EXPECT_EQ(s->GetValues(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(StackerTest, ClearStackReturnsPlacedItemsToThePoolAndKeepsQueuedOnes) {
  Stacker* s = MakeStacker(1, ResourceType::All);
  std::vector<Resource*> items = Fill(*s, 3, 2);
  s->ClearStack();
  EXPECT_EQ(s->PlacedItemCount(), 0);
  EXPECT_EQ(s->StackedItemCount(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(engine::Pool::IsSpawned(items[i]->gameObject()));
  // Clearing does not stop the routine, which goes on with the two queued items.
  Frames(3);
  EXPECT_EQ(s->PlacedItemCount(), 2);
}

TEST_F(StackerTest, SaveIsDebouncedToOneWriteHalfASecondAfterTheLastChange) {
  Stacker* s = MakeStacker(3, ResourceType::All);
  const std::string key = "R1StackerNum3";
  EXPECT_EQ(s->SaveKey(), key);
  std::vector<Resource*> items = Fill(*s, 1, 5);
  Frames(5);  // the rest placed, run over
  // The timer starts when the run ends, just after the last placement, so 0.4 s is too early for
  // the write and 0.6 s is past it.
  Seconds(0.4f);
  EXPECT_EQ(SaveCount(), 0);
  EXPECT_FALSE(engine::SaveFile::KeyExists(key));
  Seconds(0.2f);
  EXPECT_EQ(SaveCount(), 1);
  EXPECT_EQ(engine::SaveFile::Load(key, StackerSaveData{}).StackerResources.size(), 6u);

  // Two removals 0.3 s apart: one write, 0.5 s after the second.
  s->TakeLastItem();
  Seconds(0.3f);
  s->TakeLastItem();
  // 0.7 s after the first removal but 0.4 s after the second, which restarted the timer, so
  // nothing is written yet.
  Seconds(0.4f);
  EXPECT_EQ(SaveCount(), 1);
  Seconds(0.2f);
  EXPECT_EQ(SaveCount(), 2);
  Seconds(2);
  EXPECT_EQ(SaveCount(), 2);
  EXPECT_EQ(engine::SaveFile::Load(key, StackerSaveData{}).StackerResources.size(), 4u);
}

TEST_F(StackerTest, SavedRecordHoldsIdsProductAndValueBottomFirst) {
  Stacker* s = MakeStacker(12, ResourceType::All);
  // Changed after the stacker has started: the key must be built from the prefix in force at
  // saving time.
  manager->saveKeyPrefix = "A";
  auto* wood = static_cast<ChoppableResource*>(Spawn(logDef));
  wood->conversionResourceDataSO = plankDef;
  Resource* money = Spawn(moneyDef);
  money->value = 99;
  s->TryAddItem(wood);
  s->TryAddItem(money);
  Seconds(1);
  const auto saved = engine::SaveFile::RawValue("AStackerNum12");
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["StackerResources"], nlohmann::json::parse(R"([
              {"resourceId": "Log", "convertibleResourceId": "Plank", "value": 4},
              {"resourceId": "Money", "convertibleResourceId": "", "value": 99}])"));
}

TEST_F(StackerTest, SavedTextIsTheRecordsNlohmannTextWithOrWithoutTheQueue) {
  Stacker* s = MakeStacker(13, ResourceType::All);
  auto* wood = static_cast<ChoppableResource*>(Spawn(logDef));
  wood->conversionResourceDataSO = plankDef;
  Resource* placedMoney = Spawn(moneyDef);
  placedMoney->value = 99;
  Resource* queuedMoney = Spawn(moneyDef);
  queuedMoney->value = 98;
  s->TryAddItem(wood);
  // Gives the stacker time to go idle and save, so the next item is placed at once and the one
  // after it stays queued.
  Seconds(1);
  s->TryAddItem(placedMoney);  // placed at once
  s->TryAddItem(queuedMoney);  // queued until the next frame
  ASSERT_EQ(s->PlacedItemCount(), 2);

  StackerSaveData placed;
  placed.StackerResources = {{"Log", "Plank", 4}, {"Money", "", 99}};
  StackerSaveData all = placed;
  all.StackerResources.push_back({"Money", "", 98});
  engine::JsonWriter writer;
  s->WriteRecordJson(writer, /*withQueued=*/false);
  EXPECT_EQ(writer.text(), nlohmann::json(placed).dump());
  writer.Clear();
  s->WriteRecordJson(writer, /*withQueued=*/true);
  EXPECT_EQ(writer.text(), nlohmann::json(all).dump());

  // The debounced save writes the placed items' text.
  Seconds(1);
  // By now the queued item has been placed, so it belongs in the debounced record too.
  placed.StackerResources.push_back({"Money", "", 98});
  EXPECT_EQ(engine::SaveFile::RawValue(s->SaveKey()), nlohmann::json(placed));
}

TEST_F(StackerTest, PendingSaveIsWrittenWhenTheApplicationPausesOrQuits) {
  Stacker* s = MakeStacker(3, ResourceType::All);
  world.SendApplicationPause(true);
  EXPECT_EQ(SaveCount(), 0);  // nothing pending, nothing written

  s->TryAddItem(Spawn(plankDef));
  // The item was placed on being added; this frame ends the run and starts the save timer that the
  // pause then flushes.
  Frames(1);
  world.SendApplicationPause(true);
  EXPECT_EQ(SaveCount(), 1);
  EXPECT_EQ(engine::SaveFile::Load("R1StackerNum3", StackerSaveData{}).StackerResources.size(), 1u);
  world.SendApplicationPause(false);
  Seconds(1);
  EXPECT_EQ(SaveCount(), 1);  // the flush took the pending save

  s->TakeLastItem();
  // Well inside the half second, so the removal is still unsaved when the application quits.
  Seconds(0.1f);
  world.Quit();
  EXPECT_EQ(SaveCount(), 2);
  EXPECT_TRUE(engine::SaveFile::Load("R1StackerNum3", StackerSaveData{}).StackerResources.empty());
}

TEST_F(StackerTest, ReloadSkipsUnknownIdsClosesTheGapAndRestoresProductsAndValues) {
  SaveRecord("R1StackerNum3", nlohmann::json::parse(R"([
      {"resourceId": "Log", "convertibleResourceId": "Plank", "value": 4},
      {"resourceId": "Granite", "convertibleResourceId": "", "value": 1},
      {"resourceId": "Money", "convertibleResourceId": "", "value": 99},
      {"resourceId": "Log", "convertibleResourceId": "", "value": 5}])"));
  // Held back from its start step, so the rotation and the event handler are in place before the
  // saved stack is loaded.
  Stacker* s = MakeStacker(3, ResourceType::All, /*start=*/false);
  s->stackItemRotation = {0, 90, 0};
  int added = 0;
  s->OnItemAdded.Add([&] { ++added; });
  Frames(1);

  ASSERT_EQ(s->PlacedItemCount(), 3);
  // One event for the whole load, not one per item.
  EXPECT_EQ(added, 1);
  EXPECT_TRUE(log.Contains("Granite"));
  EXPECT_FLOAT_EQ(s->saveDataTimer, -1);  // loading schedules no save
  auto* first = dynamic_cast<ChoppableResource*>(s->stackedItems[0].get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->conversionResourceDataSO, plankDef);
  EXPECT_EQ(first->value, 4);
  EXPECT_EQ(first->rend->drawColor(), logDef->color);
  Resource* money = s->stackedItems[1].get();
  EXPECT_NE(dynamic_cast<MoneyResource*>(money), nullptr);
  EXPECT_EQ(money->value, 99);
  auto* last = dynamic_cast<ChoppableResource*>(s->stackedItems[2].get());
  EXPECT_FALSE(last->conversionResourceDataSO);
  for (int i = 0; i < 3; ++i) {
    Resource* item = s->stackedItems[i].get();
    EXPECT_EQ(item->transform().parent(), &s->transform());
    // Slots follow the position in the loaded stack, not in the record: money was the third entry
    // and lands in slot 1.
    ExpectNear(item->transform().localPosition(), s->SlotPosition(i), "slot " + std::to_string(i));
    EXPECT_NEAR(item->transform().localEulerAngles().y, 90, 0.01f);
    EXPECT_TRUE(item->gameObject().activeSelf());
  }
}

TEST_F(StackerTest, StartRaisesOneEventForAnEmptyRecordAndNoneWithoutOneOrWhenUnreadable) {
  SaveRecord("R1StackerNum1", nlohmann::json::array());
  ASSERT_TRUE(engine::SaveFile::Save("R1StackerNum3", 7));  // another kind under the key
  struct Case {
    int id;
    int events;
  };
  // An empty record still counts as loaded and raises the event. Id 2 has no record, and id 3 has
  // a plain number under its key.
  for (const Case c : {Case{1, 1}, Case{2, 0}, Case{3, 0}}) {
    Stacker* s = MakeStacker(c.id, ResourceType::All, /*start=*/false);
    int added = 0;
    s->OnItemAdded.Add([&] { ++added; });
    Frames(1);
    EXPECT_EQ(added, c.events) << "id " << c.id;
    EXPECT_EQ(s->PlacedItemCount(), 0);
  }
  EXPECT_EQ(engine::SaveFile::Load("R1StackerNum3", 0), 7);  // left as it was
}

TEST_F(StackerTest, OversizedSavedStackIsCutBeforeAnythingSpawns) {
  nlohmann::json records = nlohmann::json::array();
  // Values equal the index, so the last check can tell that the bottom items were kept and the top
  // ones dropped.
  for (int i = 0; i < Stacker::kMaxLoadedItems + 500; ++i)
    records.push_back({{"resourceId", "Plank"}, {"convertibleResourceId", ""}, {"value", i}});
  SaveRecord("R1StackerNum3", records);
  Stacker* s = MakeStacker(3, ResourceType::All);
  EXPECT_EQ(s->PlacedItemCount(), Stacker::kMaxLoadedItems);
  // Counts objects built, so it also shows that the 500 extra items were never created and thrown
  // away.
  EXPECT_EQ(made["templates/plank.json"], Stacker::kMaxLoadedItems);
  EXPECT_TRUE(log.Contains("dropping the top 500"));
  EXPECT_EQ(s->stackedItems.back()->value, Stacker::kMaxLoadedItems - 1);
}

TEST_F(StackerTest, SavedStackSurvivesIntoANewStackerWithTheSameId) {
  Stacker* first = MakeStacker(5, ResourceType::All);
  auto* wood = static_cast<ChoppableResource*>(Spawn(logDef));
  wood->conversionResourceDataSO = plankDef;
  wood->value = 6;
  first->TryAddItem(wood);
  Seconds(1);
  // With the first stacker destroyed and a frame stepped, the save file is what links the two
  // stackers.
  engine::Destroy(&first->gameObject());
  Frames(1);

  Stacker* second = MakeStacker(5, ResourceType::All);
  ASSERT_EQ(second->PlacedItemCount(), 1);
  auto* reloaded = dynamic_cast<ChoppableResource*>(second->stackedItems[0].get());
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->value, 6);
  EXPECT_EQ(reloaded->conversionResourceDataSO, plankDef);
}

TEST_F(StackerTest, TakingOverAnItemInFlightLandsItInTheNewStackOnly) {
  Stacker* a = MakeStacker(1, ResourceType::All);
  a->jumpDuration = 1;
  a->jumpPower = 2;
  Stacker* b = MakeStacker(2, ResourceType::All);
  b->transform().SetPosition({10, 0, 0});
  b->stackOffset = {0, 0, 2};
  b->jumpDuration = 0.25f;
  Resource* item = Spawn(plankDef, {0, 0, -5});
  a->TryAddItem(item);
  // Shorter than the one-second jump, so the item is still in the air on its way into a when it is
  // taken.
  Seconds(0.2f);
  ASSERT_EQ(a->TakeLastItem(), item);
  b->TryAddItem(item);
  // Outlasts both jumps, so a leftover movement from a would have ended by now and pulled the item
  // off its place in b.
  Seconds(1.5f);
  EXPECT_EQ(item->transform().parent(), &b->transform());
  ExpectNear(item->transform().localPosition(), {0, 0, 2}, "landed in b");
  EXPECT_FALSE(engine::Tweens::IsTweening(item->transform()));
}

TEST_F(StackerTest, QueuedItemsArePlacedAfterTheStackIsReactivated) {
  Stacker* s = MakeStacker(1, ResourceType::All);
  Fill(*s, 1, 2);
  // Deactivating interrupts the routine with two items queued; they must survive and be placed
  // once the object is active again.
  s->gameObject().SetActive(false);
  Frames(3);
  EXPECT_EQ(s->PlacedItemCount(), 1);
  s->gameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(s->PlacedItemCount(), 3);
  EXPECT_FALSE(s->isPlacing);
}

TEST_F(StackerTest, AnItemAlreadyInTheStackIsNotAddedTwice) {
  Stacker* s = MakeStacker(1, ResourceType::All);
  Resource* item = Spawn(plankDef);
  s->TryAddItem(item);
  // The first call has already placed the item, so this one must neither queue nor place it.
  s->TryAddItem(item);
  Frames(2);
  EXPECT_EQ(s->StackedItemCount(), 1);
}

TEST_F(StackerTest, SetCapacityTruncatesTowardZero) {
  Stacker* s = MakeStacker(1, ResourceType::All);
  s->SetCapacity(60.9f);
  EXPECT_EQ(s->maxItems, 60);
  // Toward zero, so -2.7 gives -2 where rounding down would give -3.
  s->SetCapacity(-2.7f);
  EXPECT_EQ(s->maxItems, -2);
}

TEST_F(StackerTest, CountTextFollowsAddedAndRemovedItems) {
  Stacker* s = MakeStacker(1, ResourceType::All);
  engine::GameObject* label = world.CreateObject("Label");
  // Inactive while the references are set, so that enabling the label finds both, subscribes and
  // writes the first text.
  label->SetActive(false);
  auto* text = label->AddComponent<engine::Text>();
  auto* count = label->AddComponent<StackerCountText>();
  count->_stacker = s;
  count->_text = text;
  label->SetActive(true);
  EXPECT_EQ(text->text, "0/44");

  Fill(*s, 12, 0);
  EXPECT_EQ(text->text, "12/44");
  s->TakeLastItem();
  EXPECT_EQ(text->text, "11/44");

  label->SetActive(false);
  s->TakeLastItem();
  EXPECT_EQ(text->text, "11/44");  // unsubscribed while disabled
  // A capacity change made while the label is disabled shows up on enabling, which rewrites the
  // text from the current count and limit: 12 placed less 2 taken, of 60.
  s->SetCapacity(60);
  label->SetActive(true);
  EXPECT_EQ(text->text, "10/60");

  count->_stacker = nullptr;
  count->UpdateItemCountText();  // a missing reference leaves the text alone
  EXPECT_EQ(text->text, "10/60");
}

}  // namespace
}  // namespace woodyard::production_test
