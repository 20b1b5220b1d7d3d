// Items and their definitions: the type-mask rule, lookups by id (from code and from the shipped
// data files), conversion of a log into its product, ground settling on real time, and the money
// bundle's pay-out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/enum_registry.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/engine_components.h"
#include "engine/tween/tweens.h"
#include "game/production/production_registration.h"
#include "game/progression/currency_manager.h"
#include "production_fixture.h"

namespace woodyard::production_test {
namespace {

// Checks items in layers, from the type mask up to behaviour that needs frames to pass. The mask
// and database tests work on plain values or on the shipped data files, and the one that spawns
// makes its own world. ConvertTest, GroundTest and MoneyTest build on ProductionTest, where they
// spawn an item, trigger its action and, for timed effects, step the world to see the result.
// Several of them return an instance to the pool and spawn it again, to see that nothing carries
// over from its earlier life.
TEST(ResourceTypeTest, MaskTakesATypeOnlyWhenAllItsBitsAreInTheMask) {
  struct Case {
    ResourceType mask;
    ResourceType type;
    bool accepted;
  };
  const ResourceType woodOrPlank = ResourceType::Wood | ResourceType::Plank;
  // A type with no bits set fits in any mask, even None, while Wood | Plank is refused by a mask
  // of Wood alone because the Plank bit is missing.
  const std::vector<Case> cases = {
      {woodOrPlank, ResourceType::Wood, true},
      {woodOrPlank, ResourceType::Plank, true},
      {woodOrPlank, ResourceType::Stone, false},
      {woodOrPlank, ResourceType::Money, false},
      {ResourceType::All, ResourceType::Money, true},
      {ResourceType::All, ResourceType::Wood | ResourceType::Stone, true},
      {ResourceType::None, ResourceType::None, true},
      {ResourceType::Stone, ResourceType::None, true},
      {ResourceType::None, ResourceType::Wood, false},
      {ResourceType::Wood, woodOrPlank, false},
      {woodOrPlank | ResourceType::Stone, woodOrPlank, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaskAccepts(c.mask, c.type), c.accepted)
        << "mask " << static_cast<int>(c.mask) << " type " << static_cast<int>(c.type);
  }
  EXPECT_EQ(static_cast<int>(woodOrPlank), 5);
}

TEST(ResourceTypeTest, SceneFilesNameFlagsAndAllRoundTrips) {
  RegisterProductionComponents();
  const engine::EnumInfo* info = engine::EnumRegistry::Get().Find("ResourceType");
  ASSERT_NE(info, nullptr);
  int64_t v = 0;
  std::string error;
  ASSERT_TRUE(info->Parse(nlohmann::json::array({"Wood", "Plank"}), v, error)) << error;
  EXPECT_EQ(v, 5);
  // All is -1, the value with every bit set, so it covers any type.
  ASSERT_TRUE(info->Parse("All", v, error)) << error;
  EXPECT_EQ(v, -1);
  ASSERT_TRUE(info->Parse(info->Write(-1), v, error)) << error;
  EXPECT_EQ(v, -1);
}

TEST(ResourceDatabaseTest, LaterDuplicateWinsAndUnknownIdGivesNone) {
  ResourceDatabase db;
  ResourceDataRef first = MakeDefinition("Log", "templates/log.json", 4, engine::Color::White());
  ResourceDataRef plank =
      MakeDefinition("Plank", "templates/plank.json", 7, engine::Color::White());
  ResourceDataRef second = MakeDefinition("Log", "templates/log.json", 9, engine::Color::White());
  // The empty reference has no id to read, so building the dictionary must pass over it.
  db.ResourceDataSos = {first, plank, ResourceDataRef(), second};

  EXPECT_EQ(db.GetById("Log"), second);
  EXPECT_EQ(db.GetById("Plank"), plank);
  EXPECT_FALSE(db.GetById("Granite"));
  EXPECT_FALSE(db.GetById(""));

  // The dictionary is a snapshot of the list until Init rebuilds it.
  db.ResourceDataSos.push_back(MakeDefinition("Granite", "templates/stone.json", 1, {}));
  EXPECT_FALSE(db.GetById("Granite"));
  db.Init();
  EXPECT_TRUE(db.GetById("Granite"));
}

TEST(ResourceDatabaseTest, ShippedDatabaseLoadsEveryDefinitionWithItsTemplate) {
  RegisterProductionComponents();
  engine::Assets::Init();
  // With the console off, a load error is still kept in the captured log, whose last line becomes
  // the failure message.
  engine::Logger::SetConsoleEnabled(false);
  engine::LogCapture log;
  auto db = engine::AssetRef<ResourceDatabase>::Load("data/resources.json");
  engine::Logger::SetConsoleEnabled(true);
  ASSERT_TRUE(db) << (log.Lines().empty() ? "" : log.Lines().back().text);
  for (const char* id : {"Log", "Plank", "Stone", "Money"}) {
    ResourceDataRef definition = db->GetById(id);
    ASSERT_TRUE(definition) << id;
    EXPECT_TRUE(definition->resourcePrefab) << id;
    // A reference that is set does not prove that its template file exists, so the path is looked
    // up on disk as well.
    EXPECT_TRUE(std::filesystem::exists(engine::Assets::Resolve(definition->resourcePrefab.path())))
        << id;
  }
  // Every reference to one kind shares its definition.
  auto plank = engine::AssetRef<ResourceDataSO>::Load("data/resource_items.json", "Plank");
  // Compares addresses, so an equal but separate copy of the definition would fail.
  EXPECT_EQ(plank.get(), db->GetById("Plank").get());
}

TEST(ResourceDatabaseTest, ShippedLogTemplateSpawnsALogThatConvertsToAPlank) {
  // This test spawns from the shipped template file, so the engine and production components are
  // registered before anything is loaded.
  engine::RegisterEngineComponents();
  RegisterProductionComponents();
  engine::Assets::Init();
  engine::World world;
  auto db = engine::AssetRef<ResourceDatabase>::Load("data/resources.json");
  ASSERT_TRUE(db);
  auto* wood = dynamic_cast<ChoppableResource*>(
      SpawnResource(db->GetById("Log"), {0, 1, 0}, engine::Quat::Identity(), nullptr));
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(wood->type, ResourceType::Wood);
  EXPECT_EQ(wood->resourceDataSO, db->GetById("Log"));
  EXPECT_EQ(wood->conversionResourceDataSO, db->GetById("Plank"));
  ASSERT_TRUE(wood->rend);
  ASSERT_TRUE(wood->col);
  ASSERT_TRUE(wood->rb);
  EXPECT_FALSE(wood->rb->isKinematic);
  Resource* plank = wood->Convert();
  ASSERT_NE(plank, nullptr);
  EXPECT_EQ(plank->type, ResourceType::Plank);
  ASSERT_TRUE(plank->col && plank->rb);
  EXPECT_FALSE(plank->col->enabled());
  EXPECT_TRUE(plank->rb->isKinematic);
  EXPECT_EQ(plank->value, db->GetById("Plank")->value);
  EXPECT_EQ(plank->rend->drawColor(), db->GetById("Plank")->color);
}

class ConvertTest : public ProductionTest {};

TEST_F(ConvertTest, ProductKeepsThePoseAndParentAndTakesTheProductDefinition) {
  engine::Transform& belt = world.CreateObject("Belt")->transform();
  belt.SetPosition({5, 0, 0});
  auto* wood = static_cast<ChoppableResource*>(Spawn(logDef, {1, 2, 3}));
  ASSERT_NE(wood, nullptr);
  // The true argument keeps the world pose: the log stays at (1, 2, 3) under a belt at (5, 0, 0),
  // which makes its local position (-4, 2, 3). A product that took the local position for its
  // world position would miss the checks below.
  wood->transform().SetParent(&belt, true);
  wood->transform().SetRotation(engine::Quat::Euler(10, 30, 0));
  wood->conversionResourceDataSO = plankDef;

  Resource* plank = wood->Convert();
  ASSERT_NE(plank, nullptr);
  EXPECT_NE(plank, static_cast<Resource*>(wood));
  EXPECT_EQ(plank->type, ResourceType::Plank);
  EXPECT_EQ(plank->transform().parent(), &belt);
  const engine::Vec3 p = plank->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4f);
  EXPECT_NEAR(p.y, 2, 1e-4f);
  EXPECT_NEAR(p.z, 3, 1e-4f);
  EXPECT_NEAR(engine::Quat::Angle(plank->transform().rotation(), wood->transform().rotation()), 0,
              0.01f);
  EXPECT_EQ(plank->value, 7);
  EXPECT_EQ(plank->resourceDataSO, plankDef);
  EXPECT_EQ(plank->rend->drawColor(), plankDef->color);
  // The log itself stays for the caller to return.
  EXPECT_TRUE(engine::Pool::IsSpawned(wood->gameObject()));
}

TEST_F(ConvertTest, ReusedProductInstanceIsWrittenAgainFromTheDefinition) {
  auto* wood = static_cast<ChoppableResource*>(Spawn(logDef));
  wood->conversionResourceDataSO = plankDef;
  Resource* first = wood->Convert();
  // Leaves a wrong value on the instance, which the second conversion must overwrite.
  first->value = 1;
  engine::Pool::Despawn(first->gameObject());

  // Shares the plank template path, so the conversion draws on the same pool, but brings another
  // value and no tint.
  auto untinted = MakeDefinition("Plank", "templates/plank.json", 11, {1, 0, 0, 1}, false);
  wood->conversionResourceDataSO = untinted;
  Resource* second = wood->Convert();
  EXPECT_EQ(second, first);  // the pool handed the same instance back
  EXPECT_EQ(second->value, 11);
  EXPECT_EQ(second->resourceDataSO, untinted);
}

TEST_F(ConvertTest, NoProductDefinitionGivesNoneWithALogLine) {
  auto* wood = static_cast<ChoppableResource*>(Spawn(logDef));
  EXPECT_EQ(wood->Convert(), nullptr);
  EXPECT_TRUE(log.Contains("has no product"));
}

class CountingResource : public Resource {
 public:
  int grounds = 0;
  // Counts, then runs the real settling, so the count does not replace the behaviour under test.
  void OnGround() override {
    ++grounds;
    Resource::OnGround();
  }
};

class GroundTest : public ProductionTest {
 protected:
  GroundTest() {
    ground = world.CreateObject("Ground");
    ground->layer = engine::Layers::NameToLayer("Ground");
    wall = world.CreateObject("Wall");
    engine::Pool::RegisterTemplate("counting",
                                   [this](engine::Transform* parent, engine::Vec3, engine::Quat) {
                                     engine::GameObject* o = world.CreateObject("Counting", parent);
                                     o->AddComponent<CountingResource>();
                                     return o;
                                   });
  }
  // Reports the contact directly, so no collider or simulated fall is needed.
  static void Touch(Resource& item, engine::GameObject& other) {
    engine::Collision c;
    c.gameObject = &other;
    item.OnCollisionEnter(c);
  }
  engine::GameObject* ground = nullptr;
  engine::GameObject* wall = nullptr;
};

TEST_F(GroundTest, EachGroundContactSettlesOneSecondOfRealTimeLater) {
  auto* item = engine::Pool::Spawn("counting", {}, engine::Quat::Identity())
                   ->GetComponent<CountingResource>();
  engine::Time::SetTimeScale(0);  // real time runs on regardless
  // Two contacts half a second apart start two separate waits. The first ends at 1.0 s, between
  // the checks at 0.95 s and 1.05 s, the second at 1.5 s, before the check at 1.55 s.
  Touch(*item, *ground);
  Seconds(0.5f);
  Touch(*item, *ground);
  Touch(*item, *wall);  // any other layer does nothing
  Seconds(0.45f);
  EXPECT_EQ(item->grounds, 0);
  Seconds(0.1f);
  EXPECT_EQ(item->grounds, 1);
  Seconds(0.5f);
  EXPECT_EQ(item->grounds, 2);
  Seconds(2);
  EXPECT_EQ(item->grounds, 2);
  // The time scale is static state and would stay at zero for later tests.
  engine::Time::SetTimeScale(1);
}

TEST_F(GroundTest, ContactOfAnEarlierLifeDoesNotReachTheNextOne) {
  engine::GameObject* o = engine::Pool::Spawn("counting", {}, engine::Quat::Identity());
  auto* item = o->GetComponent<CountingResource>();
  Touch(*item, *ground);
  Seconds(0.5f);
  engine::Pool::Despawn(*o);
  // Getting the same object back keeps item valid and gives the next check its meaning: the old
  // contact was due at 1.0 s, in the middle of this second life.
  ASSERT_EQ(engine::Pool::Spawn("counting", {}, engine::Quat::Identity()), o);
  Seconds(1);
  EXPECT_EQ(item->grounds, 0);
}

class MoneyTest : public ProductionTest {
 protected:
  // The cash balance is static, so it is cleared on both sides of a test.
  MoneyTest() { CurrencyManager::SetCash(0); }
  ~MoneyTest() override { CurrencyManager::SetCash(0); }
};

TEST_F(MoneyTest, LandingPaysTheValueOnceAndTheBundleComesBackAtScaleOne) {
  auto* money = static_cast<MoneyResource*>(Spawn(moneyDef, {0, 1, 0}));
  ASSERT_NE(money, nullptr);
  // Differs from the definition's 10, so the pay-out is shown to come from the item's own value.
  money->value = 25;
  money->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
  int updates = 0;
  CurrencyManager::OnCashUpdated.Add([&] { ++updates; }, this);

  money->AnimateAndGiveCash();
  // Brackets the landing: at 1.4 s nothing is paid and the bundle is still above its start height,
  // at 1.6 s it has paid and gone back to the pool.
  Seconds(1.4f);
  EXPECT_EQ(CurrencyManager::Cash(), 0);
  EXPECT_GT(money->transform().position().y, 1.0f);  // in the air
  Seconds(0.2f);
  EXPECT_EQ(CurrencyManager::Cash(), 25);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(engine::Pool::IsSpawned(money->gameObject()));
  Seconds(2);
  EXPECT_EQ(CurrencyManager::Cash(), 25);

  Resource* again = Spawn(moneyDef);
  EXPECT_EQ(again, money);
  EXPECT_EQ(again->transform().localScale(), (engine::Vec3{1, 1, 1}));
  // The handler holds a reference to the local updates and must be gone before the test returns.
  CurrencyManager::OnCashUpdated.RemoveOwner(this);
}

TEST_F(MoneyTest, BundleReturnedBeforeItLandsPaysNothing) {
  auto* money = static_cast<MoneyResource*>(Spawn(moneyDef));
  money->AnimateAndGiveCash();
  Seconds(0.5f);
  engine::Pool::Despawn(money->gameObject());
  // With the instance live again, a landing left over from the first life would find it and pay
  // out.
  Spawn(moneyDef);  // the same instance, in its next life
  Seconds(2);
  EXPECT_EQ(CurrencyManager::Cash(), 0);
}

}  // namespace
}  // namespace woodyard::production_test
