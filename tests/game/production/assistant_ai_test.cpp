// Assistants: collect and drop runs over a baked yard (game-time waits, real-time pauses), the
// point picks, capacity and speed from the upgrade handler, and the registry: point forwarding,
// the special assistant's spawn and removal, and points that vanish or have no registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/engine_components.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/pool/object_pool.h"
#include "game/production/assistant_ai.h"
#include "game/production/assistant_points.h"
#include "game/production/assitant_manager.h"
#include "game/production/inventory.h"
#include "game/progression/upgrade_handlers.h"
#include "game/progression/upgrade_manager.h"
#include "game/register_game.h"
#include "production_fixture.h"

namespace woodyard {
namespace {

using State = AssistantAi::AssistantState;

// Runs assistants through whole collect and drop cycles in a small world and checks their state,
// their load and the stackers at both ends. Source and Sink build points, Assistant builds a
// worker listed in the shared registry, and the points reach the assistants through that registry
// once frames run. Tests therefore set up the scene first and then step it with Frames or
// RunUntil. The derived fixture adds a template file from which the registry spawns its special
// assistant.
class AssistantTest : public production_test::ProductionTest {
 protected:
  AssistantTest() {
    engine::Assets::Init();
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::GameObject* ground = world.CreateObject("Ground");
    ground->layer = engine::Layers::NameToLayer("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height at which points
    // and assistants are placed.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {60, 1, 60};
    registry = world.CreateObject("Assistants")->AddComponent<AssitantManager>();
  }
  // The time scale is global, and one test sets it to 0; without this, game time would stay
  // stopped for the tests that follow.
  ~AssistantTest() override { engine::Time::SetTimeScale(1); }

  // A stacker at `at` holding `logs` logs, with a collection point.
  CollectionPoint* Source(engine::Vec3 at, int logs, ResourceType mask = ResourceType::Wood) {
    Stacker* s = MakeStacker(nextId++, mask, false);
    s->transform().SetPosition(at);
    // Raised before the loop so that the stacker has room for every log a test asks for.
    s->maxItems = 100;
    for (int i = 0; i < logs; ++i)
      s->TryAddItem(Spawn(logs > 0 && mask == ResourceType::Plank ? plankDef : logDef, at));
    // The point shares the stacker's object, which Count relies on when it looks the stacker up
    // from a point.
    auto* p = s->gameObject().AddComponent<CollectionPoint>();
    p->stacker = s;
    return p;
  }
  // Like Source, but empty: the mask decides what the stacker takes, and the capacity how much of
  // it.
  DropPoint* Sink(engine::Vec3 at, ResourceType mask, int capacity = 100) {
    Stacker* s = MakeStacker(nextId++, mask, false);
    s->transform().SetPosition(at);
    s->maxItems = capacity;
    auto* p = s->gameObject().AddComponent<DropPoint>();
    p->stacker = s;
    return p;
  }
  AssistantAi* Assistant(engine::Vec3 at, int capacity = 5) {
    engine::GameObject* o = world.CreateObject("Assistant" + std::to_string(nextId++));
    o->transform().SetPosition(at);
    auto* agent = o->AddComponent<engine::NavAgent>();
    agent->speed = 6;
    agent->acceleration = 0;
    agent->stoppingDistance = 0.3f;
    auto* inventory = o->AddComponent<Inventory>();
    inventory->maxItems = capacity;
    inventory->canCollectMoney = false;
    auto* ai = o->AddComponent<AssistantAi>();
    ai->agent = agent;
    ai->inventory = inventory;
    // Listed by hand, as no scene does it here. Tests call this before the frame in which the
    // points register, so that the registry has someone to forward them to.
    registry->assistants.emplace_back(ai);
    return ai;
  }
  static int Count(const engine::Component* point) {
    return point->GetComponent<Stacker>()->StackedItemCount();
  }
  // Frames until `done`, at most `seconds`; the seconds it took.
  template <class F>
  float RunUntil(F done, float seconds = 30) {
    // The condition is checked before the first frame, so one that already holds gives 0. Reaching
    // the limit is not reported: the caller has to check the state it waited for.
    int frames = 0;
    // Frames run at 60 per second, so the default of 30 s allows 1800 of them.
    const int most = static_cast<int>(seconds * 60);
    while (!done() && frames < most) {
      Frames(1);
      ++frames;
    }
    return static_cast<float>(frames) / 60.0f;
  }

  AssitantManager* registry = nullptr;
  int nextId = 1;
};

TEST_F(AssistantTest, HaulsFromTheCollectionPointToTheDropPointAndGoesIdle) {
  CollectionPoint* source = Source({-8, 0, 0}, 3);
  DropPoint* sink = Sink({8, 0, 0}, ResourceType::Wood);
  AssistantAi* ai = Assistant({0, 0, 0});
  Frames(2);
  EXPECT_EQ(ai->currentState, State::MovingToCollect);
  // Stops on the first frame of collecting, so the measurement below leaves out the walk to the
  // point.
  RunUntil([&] { return ai->currentState == State::Collecting; });
  // Three logs 0.2 s of game time apart; then the run ends and the walk to the drop begins.
  const float collecting = RunUntil([&] { return ai->currentState != State::Collecting; });
  EXPECT_NEAR(collecting, 0.6f, 0.1f);
  EXPECT_EQ(ai->currentState, State::MovingToDrop);
  EXPECT_EQ(ai->inventory->ItemCount(), 3);
  EXPECT_EQ(Count(source), 0);
  RunUntil([&] { return ai->currentState == State::Idle; });
  EXPECT_EQ(Count(sink), 3);
  EXPECT_EQ(ai->inventory->ItemCount(), 0);
}

TEST_F(AssistantTest, ThePauseAfterARunRunsOnRealTime) {
  Source({-4, 0, 0}, 1);
  Sink({4, 0, 0}, ResourceType::Wood);
  AssistantAi* ai = Assistant({0, 0, 0});
  // Equal ends of the range give a pause of exactly 0.5 s instead of a random one.
  ai->postCollectionInterval = {0.5f, 0.5f};
  RunUntil([&] { return ai->currentState == State::Collecting; });
  RunUntil([&] { return ai->inventory->ItemCount() == 1; });
  Seconds(0.25f);  // the collect loop has ended; the pause runs
  engine::Time::SetTimeScale(0);
  // About 0.25 s of the pause is left here. A pause on game time would never end at scale 0, and
  // the wait would return its limit of 3 s, failing the 0.6 s check.
  const float paused = RunUntil([&] { return ai->currentState != State::Collecting; }, 3);
  EXPECT_EQ(ai->currentState, State::MovingToDrop) << "the pause ended with game time stopped";
  EXPECT_LT(paused, 0.6f);
}

TEST_F(AssistantTest, AFullInventoryTakesNothingAndHeadsForTheDrop) {
  CollectionPoint* source = Source({-4, 0, 0}, 4);
  Sink({4, 0, 0}, ResourceType::Wood);
  // Room for two of the four logs, so two must stay behind on the source.
  AssistantAi* ai = Assistant({0, 0, 0}, /*capacity=*/2);
  RunUntil([&] { return ai->currentState == State::MovingToDrop; });
  EXPECT_EQ(ai->inventory->ItemCount(), 2);
  EXPECT_EQ(Count(source), 2);
}

TEST_F(AssistantTest, ItemsNoDropPointTakesAreKeptAndTheAssistantGoesIdle) {
  Source({-4, 0, 0}, 2);
  Sink({4, 0, 0}, ResourceType::Plank);
  AssistantAi* ai = Assistant({0, 0, 0});
  // Both conditions are needed: an assistant may also be idle before its first run, when it
  // carries nothing yet.
  RunUntil([&] { return ai->inventory->ItemCount() == 2 && ai->currentState == State::Idle; });
  EXPECT_EQ(ai->currentState, State::Idle);
  EXPECT_EQ(ai->inventory->ItemCount(), 2);
  EXPECT_EQ(ai->currentDropPoint.get(), nullptr);
}

TEST_F(AssistantTest, PicksFollowTheirStrategies) {
  AssistantAi* ai = Assistant({0, 0, 0});
  // The closest point at distance 1, and first in the list, but without items; no strategy may
  // return it.
  CollectionPoint* empty = Source({1, 0, 0}, 0);
  // This point and the two log points all lie 3 units away, so Nearest is settled by list order,
  // where the planks come first.
  CollectionPoint* planks = Source({-3, 0, 0}, 1, ResourceType::Plank);
  CollectionPoint* logsA = Source({3, 0, 0}, 1);
  CollectionPoint* logsB = Source({0, 0, 3}, 1);  // as far as logsA
  // The one drop point takes wood, which leaves the planks without a taker and so outside the
  // Random choice.
  Sink({0, 0, -6}, ResourceType::Wood);
  ai->agent->speed = 0;  // stays where the distances are measured from
  Frames(1);             // the points register
  struct Case {
    PointPickStrategy strategy;
    std::vector<CollectionPoint*> allowed;
  };
  const std::vector<Case> cases = {
      {PointPickStrategy::Nearest, {planks}},  // nearest with items, whatever the drop points take
      {PointPickStrategy::FirstAvailable, {planks}},
      {PointPickStrategy::Random, {logsA, logsB}},  // only what some drop point takes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.strategy));
    ai->collectionPointPickStrategy = c.strategy;
    // One lucky draw proves little. If Random chose evenly among all three stocked points, 40
    // draws would miss the planks less than once in ten million runs.
    for (int i = 0; i < 40; ++i) {
      CollectionPoint* p = ai->PickCollectionPoint();
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), p), c.allowed.end());
    }
  }
  (void)empty;
  // Ties under Nearest go to the earlier point in the list.
  planks->stacker->ClearStack();
  ai->collectionPointPickStrategy = PointPickStrategy::Nearest;
  // With the planks gone, logsA and logsB are both 3 units away and logsA was created first.
  EXPECT_EQ(ai->PickCollectionPoint(), logsA);
}

TEST_F(AssistantTest, TheHandlerSetsEachAssistantsSpeedAndCapacity) {
  AssistantAi* first = Assistant({0, 0, 0});
  AssistantAi* second = Assistant({2, 0, 0});
  auto data = std::make_shared<UpgradeData>();
  // Makes a category of two rows: v0 applies at upgrade index 0 and v1 at index 1. Each type gets
  // its own save key, so the stored indexes stay apart.
  auto table = [](UpgradeCategoryType type, float v0, float v1) {
    UpgradeCategory c;
    c.categoryType = type;
    c.saveKey = "Up" + std::to_string(static_cast<int>(type));
    c.upgrades = {{1, 0, v0}, {2, 10, v1}};
    return c;
  };
  data->categories = {table(UpgradeCategoryType::Assistant1Speed, 2.5f, 3.5f),
                      table(UpgradeCategoryType::Assistant1Capacity, 4, 6),
                      table(UpgradeCategoryType::Assistant2Speed, 2, 3),
                      table(UpgradeCategoryType::Assistant2Capacity, 3, 8)};
  auto* upgrades = world.CreateObject("Upgrades")->AddComponent<UpgradeManager>();
  upgrades->upgradeData = engine::AssetRef<UpgradeData>(data, "test", nullptr);
  auto* handler = upgrades->gameObject().AddComponent<AssistantUpgradeHandler>();
  handler->assistant1 = first;
  handler->assistant2 = second;
  handler->assistant1Inventory = first->inventory;
  handler->assistant2Inventory = second->inventory;
  // The handler applies the first rows in this frame, so its four references and the upgrade data
  // must be set by now.
  Frames(1);
  EXPECT_FLOAT_EQ(first->agent->speed, 2.5f);
  EXPECT_EQ(first->inventory->maxItems, 4);
  EXPECT_FLOAT_EQ(second->agent->speed, 2.0f);
  EXPECT_EQ(second->inventory->maxItems, 3);
  upgrades->IncrementUpgradeIndex(UpgradeCategoryType::Assistant2Capacity);
  upgrades->IncrementUpgradeIndex(UpgradeCategoryType::Assistant1Speed);
  // Index 1 of this category: 3 becomes 8 without another frame, so the handler reacts to the
  // increment itself.
  EXPECT_EQ(second->inventory->maxItems, 8);
  EXPECT_FLOAT_EQ(first->agent->speed, 3.5f);
  // Raising the first assistant's speed must leave its capacity at the first row.
  EXPECT_EQ(first->inventory->maxItems, 4);
}

TEST_F(AssistantTest, ADropPointGoneWhileWalkingIsReplacedOrTheAssistantGoesIdle) {
  Source({-4, 0, 0}, 2);
  DropPoint* far = Sink({12, 0, 0}, ResourceType::Wood);
  DropPoint* near = Sink({6, 0, 0}, ResourceType::Wood);
  AssistantAi* ai = Assistant({0, 0, 0});
  RunUntil([&] { return ai->currentState == State::MovingToDrop; });
  // After collecting at x = -4 the near point is 10 units off and the far one 16. The rest of the
  // test depends on this pick, hence the assertion.
  ASSERT_EQ(ai->currentDropPoint.get(), near);
  engine::Destroy(&near->gameObject());
  // Gives the destruction time to take effect and the assistant time to notice that its target is
  // gone.
  Frames(2);
  EXPECT_EQ(ai->currentDropPoint.get(), far);
  engine::Destroy(&far->gameObject());
  Frames(2);
  EXPECT_EQ(ai->currentState, State::Idle);
  // Losing the last drop point ends the walk but not the load.
  EXPECT_EQ(ai->inventory->ItemCount(), 2);
}

// Writes the special assistant's template to a temporary folder and hands its path to the
// registry. The template's references name its own object, so the AI finds the agent and inventory
// beside it. The process id in the folder name keeps test processes running at the same time
// apart.
class SpecialAssistantTest : public AssistantTest {
 protected:
  SpecialAssistantTest() {
    dir = std::filesystem::temp_directory_path() /
          ("woodyard-assistant-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "special.json";
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // spawn reads it.
    std::ofstream(file) << R"({ "name": "SpecialAssistant", "components": [
      { "type": "NavAgent", "speed": 6, "acceleration": 0, "stoppingDistance": 0.3 },
      { "type": "Inventory", "maxItems": 4, "canCollectMoney": false },
      { "type": "AssistantAi", "agent": { "ref": "SpecialAssistant" },
        "inventory": { "ref": "SpecialAssistant" } } ] })";
    registry->specialAssistant = engine::TemplateRef(file.string());
  }
  ~SpecialAssistantTest() override {
    // With an error code, removal reports a failure instead of throwing; an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
};

TEST_F(SpecialAssistantTest, PointsRegisteredWithNoAssistantListedReachTheSpecialAssistant) {
  CollectionPoint* source = Source({-4, 0, 0}, 2);
  DropPoint* sink = Sink({4, 0, 0}, ResourceType::Wood);
  Frames(1);  // the points register
  // Makes sure the points registered with nobody to receive them, so that what the special
  // assistant knows below must come from the registry's own record.
  ASSERT_TRUE(registry->assistants.empty());
  AssistantAi* special = registry->SpawnSpecialAssistant({0, 0, 2});
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special->collectionPoints.size(), 1u);
  EXPECT_EQ(special->dropPoints.size(), 1u);
  EXPECT_EQ(registry->assistants.size(), 1u);
  RunUntil([&] { return Count(sink) == 2; });
  EXPECT_EQ(Count(sink), 2);
  EXPECT_EQ(Count(source), 0);

  // A point registered while it lives reaches it too.
  Sink({4, 0, 4}, ResourceType::Plank);
  Frames(1);
  // The plank point is added to the one drop point handed over at the spawn.
  EXPECT_EQ(special->dropPoints.size(), 2u);
}

TEST_F(SpecialAssistantTest, RemovingTheSpecialAssistantReturnsItsItemsToThePool) {
  Source({-4, 0, 0}, 3);
  Sink({30, 0, 0}, ResourceType::Wood);  // far: the items are still carried
  Frames(1);
  AssistantAi* special = registry->SpawnSpecialAssistant({0, 0, 0});
  special->postCollectionInterval = {5, 5};  // a real-time pause pending at removal
  RunUntil([&] { return special->inventory->ItemCount() == 3; });
  // A third of a second: enough to end the collect loop, far too short for the 5 s pause, so the
  // removal below hits a waiting assistant.
  Frames(20);
  // The references are copied out because the inventory goes away with the assistant. A reference
  // tests false once its item is destroyed, which the loop below uses to tell pooled items from
  // destroyed ones.
  std::vector<engine::Ref<Resource>> carried(special->inventory->items.begin(),
                                             special->inventory->items.end());
  registry->DestroySpecialAssistant();
  Frames(1);
  EXPECT_FALSE(registry->spawnedSpecialAssistant);
  EXPECT_TRUE(registry->assistants.empty());
  for (const engine::Ref<Resource>& item : carried) {
    ASSERT_TRUE(item) << "a pooled item was destroyed with the assistant";
    EXPECT_FALSE(engine::Pool::IsSpawned(item->gameObject()));
  }
  Seconds(6);                           // the cancelled pause never runs on the gone assistant
  registry->DestroySpecialAssistant();  // nothing out: nothing happens
}

TEST_F(AssistantTest, APointWithoutARegistryWarnsAndStaysUnregistered) {
  // Gone a frame before the point is created, so the point finds no registry when it starts.
  engine::Destroy(&registry->gameObject());
  Frames(1);
  Source({0, 0, 0}, 1);
  Frames(1);
  EXPECT_TRUE(log.Contains("no AssitantManager in the scene"));
}

}  // namespace
}  // namespace woodyard
