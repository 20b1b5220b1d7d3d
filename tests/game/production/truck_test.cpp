// Trucks: order sizes and the completed-order count, the route and its timings, draining the side
// pile, payment onto the money pile, the tutorial hook, and the sale's crash safety: a kill
// between any two writes, or at any frame, never pays an order twice.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/process_reset.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/production/money_generator.h"
#include "game/production/order_demand_handler.h"
#include "game/production/stacker_count_text.h"
#include "game/production/truck.h"
#include "game/progression/task_manager.h"
#include "game/progression/tutorial_manager.h"
#include "production_fixture.h"

namespace woodyard::production_test {
namespace {

using engine::Vec3;

constexpr int kTruckStackId = 20;
constexpr int kSideStackId = 21;
constexpr int kPileId = 22;
const char* const kTruckKey = "R1StackerNum20";
const char* const kSideKey = "R1StackerNum21";
const char* const kPileKey = "R1StackerNum22";
const char* const kSaleKey = "R1TruckSaleOrderNumber";

StackerSaveData Items(const char* id, int count, int value) {
  StackerSaveData data;
  data.StackerResources.assign(count, StackerResourceData{id, "", value});
  return data;
}

StackerSaveData Concat(StackerSaveData a, const StackerSaveData& b) {
  a.StackerResources.insert(a.StackerResources.end(), b.StackerResources.begin(),
                            b.StackerResources.end());
  return a;
}

class SoldWoodTaskManager : public TaskManager {
 public:
  void OnSellWood(int woods) override { sold.push_back(woods); }
  std::vector<int> sold;
};

int SavedCount(const char* key) {
  if (!engine::SaveFile::KeyExists(key)) return 0;
  return static_cast<int>(engine::SaveFile::Load(key, StackerSaveData()).StackerResources.size());
}

// The truck's yard: route start (0,0,-20), bay (0,0,0), end (0,0,30); the truck's stack (id 20,
// planks) rides on the truck; a side pile (21) and a money pile (22, unlimited) beside the bay.
struct Yard {
  Yard(engine::World& world, int firstOrder, int increment, int maxOrder) {
    auto point = [&world](const char* name, Vec3 at) {
      engine::GameObject* o = world.CreateObject(name);
      o->transform().SetPosition(at);
      return o;
    };
    start = point("Start", {0, 0, -20});
    bay = point("Bay", {0, 0, 0});
    end = point("End", {0, 0, 30});

    orders = world.CreateObject("Orders")->AddComponent<OrderDemandHandler>();
    orders->firstOrder = firstOrder;
    orders->orderIncrement = increment;
    orders->maxOrderAmount = maxOrder;

    side = world.CreateObject("SidePile")->AddComponent<Stacker>();
    side->id = kSideStackId;
    side->resourceType = ResourceType::Plank;
    side->transform().SetPosition({4, 0, 0});
    pile = world.CreateObject("MoneyPile")->AddComponent<Stacker>();
    pile->id = kPileId;
    pile->resourceType = ResourceType::Money;
    pile->isLimited = false;
    pile->transform().SetPosition({-4, 0, 0});
    generator = world.CreateObject("MoneyGenerator")->AddComponent<MoneyGenerator>();
    generator->moneyStacker = pile;

    engine::GameObject* truckObject = world.CreateObject("Truck");
    load = world.CreateObject("Load", &truckObject->transform())->AddComponent<Stacker>();
    load->id = kTruckStackId;
    load->resourceType = ResourceType::Plank;
    load->transform().SetLocalPosition({0, 1, -1});

    engine::GameObject* label = world.CreateObject("LoadCount");
    text = label->AddComponent<engine::Text>();
    countText = label->AddComponent<StackerCountText>();
    countText->_stacker = load;
    countText->_text = text;

    truck = truckObject->AddComponent<Truck>();
    truck->startPoint = start;
    truck->midPoint = bay;
    truck->endPoint = end;
    truck->truckStack = load;
    truck->sellStack = side;
    truck->moneyGenerator = generator;
    truck->orderDemandHandler = orders;
    truck->truckStackCountText = countText;
  }

  float Z() const { return truck->transform().position().z; }

  engine::GameObject* start = nullptr;
  engine::GameObject* bay = nullptr;
  engine::GameObject* end = nullptr;
  OrderDemandHandler* orders = nullptr;
  Stacker* side = nullptr;
  Stacker* pile = nullptr;
  MoneyGenerator* generator = nullptr;
  Stacker* load = nullptr;
  engine::Text* text = nullptr;
  StackerCountText* countText = nullptr;
  Truck* truck = nullptr;
};

// A new process on the stores as they are: its own world (the fixture's stays idle meanwhile)
// with the region's manager, the yard and the item templates. Destroying it without a quit is a
// kill: nothing is flushed.
struct Process {
  Process(const engine::AssetRef<ResourceDatabase>& database, const ResourceDataRef& money)
      : yard(world, 10, 5, 30) {
    yard.generator->moneyResourceData = money;
    auto* manager = world.CreateObject("Managers")->AddComponent<GameManager>();
    manager->saveKeyPrefix = "R1";
    manager->resourceDatabase = database;
    for (auto [key, type] : {std::pair{"templates/plank.json", ResourceType::Plank},
                             std::pair{"templates/money.json", ResourceType::Money}}) {
      engine::Pool::RegisterTemplate(
          key, [this, key = std::string(key), type = type](engine::Transform* parent, Vec3 position,
                                                           engine::Quat) {
            engine::GameObject* o = world.CreateObject(key, parent);
            o->transform().SetPosition(position);
            auto* item = type == ResourceType::Money ? o->AddComponent<MoneyResource>()
                                                     : o->AddComponent<Resource>();
            item->type = type;
            return o;
          });
    }
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(1 / 60.f);
  }

  engine::World world;
  engine::LogCapture lines;
  Yard yard;
};

class TruckTest : public ProductionTest {
 protected:
  static constexpr float kFrame = 1 / 60.f;

  void Build(int firstOrder = 10, int increment = 5, int maxOrder = 30) {
    yard = std::make_unique<Yard>(world, firstOrder, increment, maxOrder);
    yard->generator->moneyResourceData = moneyDef;
  }

  // Runs until `done` holds or `limit` seconds pass; the seconds it took.
  template <class F>
  double RunUntil(F done, float limit = 20) {
    const double from = world.clock().unscaledTime;
    for (int i = 0; i < std::lround(limit / kFrame) && !done(); ++i) Frames(1);
    return world.clock().unscaledTime - from;
  }

  int Pref() const { return engine::Preferences::GetInt("OrderNumber", 0); }

  std::unique_ptr<Yard> yard;
};

TEST_F(TruckTest, OrdersGrowByTheIncrementUpToTheLargestOrder) {
  Build(10, 5, 30);
  const std::vector<int> expected = {10, 15, 20, 25, 30, 30, 30};
  for (size_t n = 0; n < expected.size(); ++n) {
    EXPECT_EQ(yard->orders->orderNumber(), static_cast<int>(n));
    EXPECT_EQ(yard->orders->GetCurrentOrderAmount(), expected[n]) << "after " << n << " orders";
    yard->orders->OrderCompleted();
    EXPECT_EQ(Pref(), static_cast<int>(n) + 1) << "the count is written at once";
  }

  struct Case {
    std::string name;
    int first, increment, max, stored, amount;
  };
  const std::vector<Case> cases = {
      {"a negative count reads as none", 10, 5, 30, -4, 10},
      {"a huge count does not wrap", 10, 5, 30, 2000000000, 30},
      {"an empty order is raised to one item", 0, 0, 30, 0, 1},
      {"a largest order below the first wins", 10, 5, 6, 0, 6},
  };
  for (const Case& c : cases) {
    yard->orders->firstOrder = c.first;
    yard->orders->orderIncrement = c.increment;
    yard->orders->maxOrderAmount = c.max;
    engine::Preferences::SetInt("OrderNumber", c.stored);
    EXPECT_EQ(yard->orders->GetCurrentOrderAmount(), c.amount) << c.name;
  }
}

TEST_F(TruckTest, TrucksWithDifferentCountIdsCountApart) {
  Build();
  auto* other = world.CreateObject("OtherOrders")->AddComponent<OrderDemandHandler>();
  other->orderNumberSaveId = "OrderNumberYard2";
  yard->orders->OrderCompleted();
  yard->orders->OrderCompleted();
  other->OrderCompleted();
  EXPECT_EQ(engine::Preferences::GetInt("OrderNumber", 0), 2);
  EXPECT_EQ(engine::Preferences::GetInt("OrderNumberYard2", 0), 1);
  yard->orders->RaiseOrderNumberTo(1);
  EXPECT_EQ(Pref(), 2) << "never lowered";
}

TEST_F(TruckTest, FullCycleDrainsExactlyTheOrderPaysLeavesSellsAndReturns) {
  ASSERT_TRUE(engine::SaveFile::Save(kSideKey, Items("Plank", 14, 4)));
  Build(12, 5, 30);
  auto* tasks = world.CreateObject("Tasks")->AddComponent<SoldWoodTaskManager>();
  Frames(1);  // start steps; the truck waits one more frame for the reloads
  Frames(1);
  EXPECT_EQ(yard->load->maxItems, 12);
  EXPECT_EQ(yard->text->text, "0/12");
  EXPECT_TRUE(yard->truck->IsDriving());
  EXPECT_NEAR(yard->Z(), -20, 0.2f);

  // 20 units at the default 10 units per second.
  const double approach = RunUntil([&] { return !yard->truck->IsDriving(); });
  EXPECT_NEAR(approach, 2.0, 2 * kFrame);
  EXPECT_NEAR(yard->Z(), 0, 1e-4f);

  RunUntil([&] { return log.Contains("Money Genetator"); }, 1);
  EXPECT_EQ(log.Count("Money Genetator 12"), 1);
  EXPECT_TRUE(yard->truck->orderPaid);
  Frames(15);
  EXPECT_EQ(yard->load->StackedItemCount(), 12);
  EXPECT_EQ(yard->side->StackedItemCount(), 2) << "the rest waits for the next visit";
  EXPECT_EQ(log.Count("Stack is full"), 1);
  ASSERT_EQ(yard->pile->StackedItemCount(), 12);
  for (const auto& bundle : yard->pile->stackedItems) {
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->value, 4);
    EXPECT_EQ(bundle->resourceDataSO.get(), moneyDef.get());
  }
  EXPECT_EQ(log.Count("Money Genetator"), 1) << "one payment per order";

  // Leaves one second of real time after the payment, restricted until it is back.
  const double wait = RunUntil([&] { return yard->truck->IsDriving(); }, 2);
  EXPECT_NEAR(wait + 15 * kFrame, 1.0, 3 * kFrame);
  EXPECT_TRUE(yard->load->forcedRestriction);
  EXPECT_EQ(Pref(), 0);

  // 30 units to the end, then the sale.
  const double departure = RunUntil([&] { return Pref() == 1; }, 5);
  EXPECT_NEAR(departure, 3.0, 3 * kFrame);
  EXPECT_EQ(tasks->sold, std::vector<int>{12}) << "the load is reported before it is cleared";
  EXPECT_EQ(yard->load->StackedItemCount(), 0);
  EXPECT_EQ(yard->load->maxItems, 17);
  EXPECT_EQ(yard->text->text, "0/17");
  EXPECT_EQ(SavedCount(kTruckKey), 0) << "the sold load has left the save";
  EXPECT_FALSE(yard->truck->orderPaid);

  // Back at the route's start half a second later, restricted on the way.
  const double pause = RunUntil([&] { return yard->Z() < -19; }, 2);
  EXPECT_NEAR(pause, 0.5, 3 * kFrame);
  EXPECT_TRUE(yard->load->forcedRestriction);
  RunUntil([&] { return !yard->truck->IsDriving(); }, 3);
  EXPECT_FALSE(yard->load->forcedRestriction);
  Frames(5);
  EXPECT_EQ(yard->load->StackedItemCount(), 2) << "the rest of the side pile on the next visit";
  EXPECT_EQ(yard->side->StackedItemCount(), 0);
}

TEST_F(TruckTest, SavedFullLoadPaysAtOnceAndLeavesOneSecondLater) {
  ASSERT_TRUE(engine::SaveFile::Save(kTruckKey, Items("Plank", 10, 8)));
  Build();
  yard->truck->transform().SetPosition({0, 0, 0});
  Frames(2);
  EXPECT_EQ(log.Count("Money Genetator 10"), 1);
  EXPECT_FALSE(yard->truck->IsDriving());
  const double wait = RunUntil([&] { return yard->truck->IsDriving(); }, 2);
  EXPECT_NEAR(wait, 1.0, 2 * kFrame);
  Frames(30);
  EXPECT_GT(yard->Z(), 1) << "from the bay toward the end";
  RunUntil([&] { return Pref() == 1; }, 5);
  Frames(20);
  EXPECT_EQ(yard->pile->StackedItemCount(), 10);
  EXPECT_EQ(log.Count("Money Genetator"), 1);
}

TEST_F(TruckTest, ItemsQueuedAfterTheOrderFilledPayOnlyOnce) {
  Build();
  Frames(2);
  RunUntil([&] { return !yard->truck->IsDriving(); });
  // Ten in one frame: the stack counts as full at the first placement and stays full for nine
  // more.
  for (int i = 0; i < 10; ++i) yard->load->TryAddItem(Spawn(plankDef));
  Frames(15);
  EXPECT_EQ(log.Count("Money Genetator"), 1);
  EXPECT_EQ(log.Count("Money Genetator 10"), 1);
  EXPECT_EQ(yard->pile->StackedItemCount(), 10);
}

TEST_F(TruckTest, LeavingDuringTheFirstApproachDropsTheApproach) {
  Build();
  Frames(2);
  Seconds(0.2f);
  ASSERT_TRUE(yard->truck->IsDriving());
  // The very first approach accepts items: the order fills on the way.
  for (int i = 0; i < 10; ++i) yard->load->TryAddItem(Spawn(plankDef));
  Frames(12);
  ASSERT_TRUE(yard->truck->orderPaid);
  Seconds(1.1f);  // departed, while the approach would still have 0.7 s to go
  const float leftAt = yard->Z();
  EXPECT_GE(leftAt, 0);
  Seconds(1.0f);
  EXPECT_NEAR(yard->Z() - leftAt, 10, 0.5f) << "one straight route at 10 units per second";
  EXPECT_TRUE(yard->load->forcedRestriction) << "no old approach arrived and reopened the truck";
  EXPECT_EQ(engine::Tweens::Kill(yard->truck->transform()), 1) << "one route tween at a time";
}

TEST_F(TruckTest, SpeedNotAboveZeroIsRefusedAndTheTruckDrivesAtTheDefault) {
  Build();
  yard->truck->speed = 0;
  Frames(2);
  EXPECT_TRUE(log.Contains("speed 0.000000 refused"));
  EXPECT_FLOAT_EQ(yard->truck->speed, Truck::kDefaultSpeed);
  EXPECT_NEAR(RunUntil([&] { return !yard->truck->IsDriving(); }), 2.0, 2 * kFrame);
}

TEST_F(TruckTest, TutorialWaitingAtStepSixAdvancesWithTheFirstLoadedItem) {
  auto* tutorial = world.CreateObject("Tutorial")->AddComponent<TutorialManager>();
  tutorial->tutorialData.resize(7);  // the seven steps, without start actions
  tutorial->tutorialIndex = 6;
  Build();
  Frames(2);
  RunUntil([&] { return !yard->truck->IsDriving(); });
  yard->load->TryAddItem(Spawn(plankDef));
  EXPECT_EQ(tutorial->tutorialIndex, 7);
  Frames(1);
  yard->load->TryAddItem(Spawn(plankDef));
  EXPECT_EQ(tutorial->tutorialIndex, 7) << "only the step waiting for it";

  tutorial->SetIsTutorial(false);
  tutorial->tutorialIndex = 6;
  Frames(1);
  yard->load->TryAddItem(Spawn(plankDef));
  EXPECT_EQ(tutorial->tutorialIndex, 6) << "no tutorial running";
}

TEST_F(TruckTest, PaymentCommitsTheSaleAndTheMoneyPileBeforeAnyBundleLands) {
  ASSERT_TRUE(engine::SaveFile::Save(kSideKey, Items("Plank", 10, 4)));
  Build();
  Frames(2);
  RunUntil([&] { return yard->truck->orderPaid; });
  // The payment frame: only the first bundle is placed, yet every write is in.
  ASSERT_LT(yard->pile->PlacedItemCount(), 10);
  auto record = engine::SaveFile::Load(kSaleKey, TruckSaleRecord());
  EXPECT_EQ(record.orderNumber, 1);
  EXPECT_FALSE(record.sold);
  EXPECT_TRUE(record.moneyLaid);
  EXPECT_EQ(SavedCount(kPileKey), 10);
  EXPECT_EQ(SavedCount(kTruckKey), 10);
  EXPECT_EQ(SavedCount(kSideKey), 0);
  EXPECT_EQ(Pref(), 0);

  RunUntil([&] { return Pref() == 1; });
  record = engine::SaveFile::Load(kSaleKey, TruckSaleRecord());
  EXPECT_TRUE(record.sold);
  EXPECT_EQ(record.orderNumber, 1);
  EXPECT_EQ(SavedCount(kTruckKey), 0);
  EXPECT_EQ(SavedCount(kPileKey), 10);
}

// The stores as a kill between two writes of a sale leaves them: ten planks worth 4 paid onto a
// pile that already held three bundles. The writes, in order: side pile, truck stack (the
// hand-over), sale record (the commit), money pile, record again (money laid); at the sale:
// truck stack emptied, order count, record settled.
TEST_F(TruckTest, AKillBetweenAnyTwoWritesOfASalePaysTheOrderExactlyOnce) {
  enum Step {
    kSideWritten,
    kTruckWritten,
    kCommitted,
    kPileWritten,
    kMoneyLaid,
    kTruckEmptied,
    kCounted,
    kSettled
  };
  const StackerSaveData before = Items("Money", 3, 25);
  const StackerSaveData paid = Concat(before, Items("Money", 10, 4));
  struct Case {
    std::string name;
    Step last;  // the last write that reached the disk
    int pile, orders, payments;
  };
  const std::vector<Case> cases = {
      {"after the side pile: the hand-over is lost, nothing paid", kSideWritten, 3, 0, 0},
      {"after the truck stack: the full truck pays once", kTruckWritten, 13, 1, 1},
      {"after the commit", kCommitted, 13, 1, 0},
      {"after the money pile", kPileWritten, 13, 1, 0},
      {"after the money is laid", kMoneyLaid, 13, 1, 0},
      {"after the truck is emptied", kTruckEmptied, 13, 1, 0},
      {"after the count", kCounted, 13, 1, 0},
      {"after the settlement", kSettled, 13, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh process on the stores as the kill left them.
    engine::SaveFile::DeleteAll();
    engine::Preferences::DeleteAll();
    TruckSaleRecord record;
    record.orderNumber = 1;
    record.sold = c.last >= kSettled;
    record.moneyLaid = c.last >= kMoneyLaid;
    if (!record.moneyLaid) record.moneyStack = paid;
    if (c.last >= kCommitted) {
      ASSERT_TRUE(engine::SaveFile::Save(kSaleKey, record));
    }
    ASSERT_TRUE(engine::SaveFile::Save(kSideKey, Items("Plank", 0, 4)));
    const bool truckFull = c.last >= kTruckWritten && c.last < kTruckEmptied;
    ASSERT_TRUE(engine::SaveFile::Save(kTruckKey, Items("Plank", truckFull ? 10 : 0, 4)));
    ASSERT_TRUE(engine::SaveFile::Save(kPileKey, c.last >= kPileWritten ? paid : before));
    if (c.last >= kCounted) engine::Preferences::SetInt("OrderNumber", 1);

    Process process(manager->resourceDatabase, moneyDef);
    Yard& yard = process.yard;
    process.Run(8 * 60);

    EXPECT_EQ(yard.pile->StackedItemCount(), c.pile);
    EXPECT_EQ(SavedCount(kPileKey), c.pile);
    EXPECT_EQ(engine::Preferences::GetInt("OrderNumber", 0), c.orders);
    EXPECT_EQ(yard.load->StackedItemCount(), 0);
    EXPECT_EQ(SavedCount(kTruckKey), 0);
    EXPECT_EQ(process.lines.Count("Money Genetator"), c.payments);
    EXPECT_TRUE(engine::SaveFile::Load(kSaleKey, TruckSaleRecord()).sold);
    EXPECT_EQ(yard.load->maxItems, c.orders == 1 ? 15 : 10);
  }
}

// Ten planks on the side pile and three bundles on the money pile; the game is killed at one
// frame of the first cycle (loading, payment, departure, sale, return) and started again. However
// late or early the kill, the order is paid once and the count moves once.
TEST_F(TruckTest, AKillAtAnyFrameOfACyclePaysTheOrderExactlyOnce) {
  for (int killAt = 100; killAt <= 540; killAt += 3) {
    SCOPED_TRACE("killed at frame " + std::to_string(killAt));
    engine::SaveFile::DeleteAll();
    engine::Preferences::DeleteAll();
    ASSERT_TRUE(engine::SaveFile::Save(kSideKey, Items("Plank", 10, 4)));
    ASSERT_TRUE(engine::SaveFile::Save(kPileKey, Items("Money", 3, 25)));

    int payments = 0;
    {
      Process first(manager->resourceDatabase, moneyDef);
      first.Run(killAt);
      payments += first.lines.Count("Money Genetator");
    }
    Process second(manager->resourceDatabase, moneyDef);
    second.Run(12 * 60);
    payments += second.lines.Count("Money Genetator");

    EXPECT_EQ(payments, 1);
    EXPECT_EQ(engine::Preferences::GetInt("OrderNumber", 0), 1);
    EXPECT_EQ(second.yard.pile->StackedItemCount(), 13);
    EXPECT_EQ(SavedCount(kPileKey), 13);
    EXPECT_EQ(second.yard.load->StackedItemCount(), 0);
    EXPECT_EQ(second.yard.side->StackedItemCount(), 0);
    if (HasFailure()) break;  // one frame's story is enough
  }
}

}  // namespace
}  // namespace woodyard::production_test
