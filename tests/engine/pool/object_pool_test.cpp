// Object pool: reuse without destroying, pose and parent on spawn, enable/disable hooks, lives
// (delayed despawns and other work of one life never reach the next), bad calls, instances
// destroyed by others.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/pool/object_pool.h"
#include "engine/pool/pooled_ref.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

// These counters live in the fixture, not in the component, so they can still be read after a
// Crate is destroyed. All crates of one test add to the same counts, while lifeSeenOnEnable keeps
// just the value from the latest enable.
struct Hooks {
  int enables = 0;
  int disables = 0;
  int destroys = 0;
  uint32_t lifeSeenOnEnable = 0;
};

class Crate : public Component {
 public:
  explicit Crate(Hooks* h) : hooks(h) {}
  void OnEnable() override {
    // The life is read inside the hook itself, which lets a test prove that the pool has already
    // moved to the new life before OnEnable runs.
    ++hooks->enables;
    hooks->lifeSeenOnEnable = Pool::LifeOf(gameObject());
  }
  void OnDisable() override { ++hooks->disables; }
  void OnDestroy() override { ++hooks->destroys; }
  Hooks* hooks;
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The factory runs only when the pool has no parked instance to hand out, so comparing made
    // before and after a spawn tells a new object from a reused one.
    pool.RegisterTemplate("crate", [this](Transform* parent, Vec3 position, Quat) {
      ++made;
      GameObject* o = world.CreateObject("Crate", parent);
      o->transform().SetPosition(position);
      o->AddComponent<Crate>(&hooks);
      // The lid is the crate's first child, and the tween test fetches it with GetChild(0) to
      // check work bound to a child.
      world.CreateObject("Lid", &o->transform());
      return o;
    });
  }
  // Turns a duration into whole frames of 1/60 s: 0.1 gives 6 steps and 1.5 gives 90. Rounding to
  // the nearest frame keeps a float product just below a whole number from losing a step.
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(std::lround(s * 60)); i < n; ++i) world.Step(1 / 60.f);
  }

  World world;
  // The pool is a service of this world, so world has to be declared first: members are
  // initialised in declaration order.
  ObjectPool& pool = world.Service<ObjectPool>();
  Hooks hooks;
  int made = 0;
};

TEST_F(ObjectPoolTest, SpawnReusesDespawnedInstancesAndNeverDestroysThem) {
  Transform& shelf = world.CreateObject("Shelf")->transform();
  const Quat turned = Quat::Euler(0, 90, 0);
  GameObject* a = Pool::Spawn("crate", {1, 2, 3}, turned, &shelf);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(a->transform().parent(), &shelf);
  EXPECT_EQ(a->transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(Pool::LifeOf(*a), 1u);
  EXPECT_EQ(hooks.lifeSeenOnEnable, 1u);
  // Leaves a changed scale on the instance, so the later check for a scale of one shows that
  // spawning resets it.
  a->transform().SetLocalScale({3, 3, 3});

  Pool::Despawn(*a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(hooks.disables, 1);
  EXPECT_EQ(a->transform().parent(), pool.root());
  EXPECT_FALSE(Pool::IsSpawned(*a));
  EXPECT_EQ(pool.SpawnedCount("crate"), 0);
  EXPECT_EQ(pool.AvailableCount("crate"), 1);
  // The handle is taken after the despawn and read after six frames, which would expose a destroy
  // that was merely queued.
  Ref<GameObject> handle(a);
  Seconds(0.1f);
  EXPECT_TRUE(handle);
  EXPECT_EQ(hooks.destroys, 0);

  GameObject* b = Pool::Spawn("crate", {4, 5, 6}, Quat{}, nullptr);
  EXPECT_EQ(b, a);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_EQ(hooks.enables, 2);
  EXPECT_EQ(hooks.lifeSeenOnEnable, 2u);  // the new life is visible from OnEnable
  EXPECT_EQ(b->transform().parent(), nullptr);
  EXPECT_EQ(b->transform().position(), (Vec3{4, 5, 6}));
  EXPECT_EQ(b->transform().rotation(), Quat{});
  EXPECT_EQ(b->transform().localScale(), Vec3::One());

  // The only instance is still out, so this spawn has to call the factory again: made goes from 1
  // to 2.
  GameObject* c = Pool::Spawn("crate", {}, Quat{});
  EXPECT_NE(c, b);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(pool.SpawnedCount("crate"), 2);
  EXPECT_EQ(pool.TotalCount("crate"), 2);
}

TEST_F(ObjectPoolTest, ADelayedDespawnActsOnlyOnTheLifeItWasAskedIn) {
  struct Case {
    const char* name;
    bool realTime;
    float timeScale;
  };
  // With a time scale of 0 game time stands still, so in the second case only a timer running on
  // real time can ever fire.
  const Case cases[] = {{"game time", false, 1.0f}, {"real time", true, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::SetTimeScale(c.timeScale);
    GameObject* item = Pool::Spawn("crate", {}, Quat{});
    // This timer is due at 2.0 s. The item is despawned by hand at 1.0 s and spawned again at
    // once, then the test runs on to 2.5 s, so the timer comes due during the second life.
    Pool::Despawn(*item, 2.0f, c.realTime);
    Seconds(1.0f);
    EXPECT_TRUE(Pool::IsSpawned(*item));
    Pool::Despawn(*item);
    GameObject* again = Pool::Spawn("crate", {}, Quat{});
    ASSERT_EQ(again, item);
    const uint32_t life = Pool::LifeOf(*item);
    Seconds(1.5f);  // past the first timer
    EXPECT_TRUE(Pool::IsSpawned(*item));
    EXPECT_TRUE(item->activeSelf());
    EXPECT_EQ(Pool::LifeOf(*item), life);

    Pool::Despawn(*item, 0.5f, c.realTime);  // in the same life it does its job
    Seconds(0.4f);
    EXPECT_TRUE(Pool::IsSpawned(*item));
    // 0.4 s plus 0.2 s passes the 0.5 s delay, so the despawn is seen to happen between the two
    // checks and not early.
    Seconds(0.2f);
    EXPECT_FALSE(Pool::IsSpawned(*item));
  }
}

TEST_F(ObjectPoolTest, DespawnEndsTheTweensAndCallsOfThatLife) {
  GameObject* item = Pool::Spawn("crate", {}, Quat{});
  Crate* crate = item->GetComponent<Crate>();
  Transform* lid = item->transform().GetChild(0);
  int fired = 0;
  // The next three pieces of work are tied to the item in different ways: through its own
  // transform, through a child's transform and through a link to one of its components. Despawning
  // has to end them all.
  Tweens::Move(item->transform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++fired; });
  Tweens::PunchScale(*lid, Vec3::One(), 1.0f).OnComplete([&] { ++fired; });
  Tweens::DelayedCall(1.0f, [&] { ++fired; }).SetLink(*crate);
  // Game code's own guard for work it schedules elsewhere.
  const uint32_t life = Pool::LifeOf(*item);
  // Nothing links this call to the item, so the despawn does not stop it. It runs at 1.0 s, finds
  // that the respawn has changed the life, and leaves fired alone.
  Tweens::DelayedCall(1.0f, [&, life] {
    if (Pool::LifeOf(*item) == life) ++fired;
  });
  Seconds(0.5f);
  Pool::Despawn(*item);
  Pool::Spawn("crate", {}, Quat{});
  Seconds(1.0f);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(item->transform().position(), Vec3{});
  // By 1.5 s the unlinked call has run out as well, so a count above zero would mean that work of
  // the old life is still alive.
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  // The same instance must still accept new tweens: ending the old life's work must not block the
  // next life's.
  Tweens::Move(item->transform(), {5, 0, 0}, 0.5f).OnComplete([&] { ++fired; });
  Seconds(0.6f);
  EXPECT_EQ(fired, 1);
}

TEST_F(ObjectPoolTest, PooledRefHoldsTheLifeItWasMadeInOnly) {
  struct Case {
    const char* what;
    bool pooled;
    void (*then)(World&, GameObject&);
    bool holds;
  };
  const Case cases[] = {
      {"spawned", true, [](World&, GameObject&) {}, true},
      // Back in the pool, not yet handed out: still the same life.
      {"despawned", true, [](World&, GameObject& o) { Pool::Despawn(o); }, true},
      {"spawned again", true,
       [](World&, GameObject& o) {
         Pool::Despawn(o);
         // The item just parked is the only free instance at this point, so the spawn hands back
         // the same object in a new life.
         Pool::Spawn("crate", {}, Quat{});
       },
       false},
      {"destroyed", true, [](World& w, GameObject& o) { w.Destroy(&o); }, false},
      {"not from a pool", false, [](World&, GameObject&) {}, true},
      {"not from a pool, destroyed", false, [](World& w, GameObject& o) { w.Destroy(&o); }, false},
  };
  for (const Case& c : cases) {
    // Loose objects do not go through the template, so they get their Crate by hand below.
    GameObject* item = c.pooled ? Pool::Spawn("crate", {}, Quat{}) : world.CreateObject("Loose");
    if (!c.pooled) item->AddComponent<Crate>(&hooks);
    Crate* crate = item->GetComponent<Crate>();
    const PooledRef<Crate> byComponent(crate);
    const PooledRef<GameObject> byObject(item);
    // No frame is stepped after this call, so in the destroy cases the handles must read empty as
    // soon as the destroy is asked for.
    c.then(world, *item);
    EXPECT_EQ(byComponent.get() == crate, c.holds) << c.what;
    EXPECT_EQ(byObject.get() == item, c.holds) << c.what;
    EXPECT_EQ(static_cast<bool>(byComponent), c.holds) << c.what;
  }
  EXPECT_FALSE(PooledRef<Crate>(nullptr)) << "an empty handle holds nothing";
}

TEST_F(ObjectPoolTest, BadCallsSayWhatIsWrongAndChangeNothing) {
  LogCapture log;
  EXPECT_EQ(Pool::Spawn("barrel", {}, Quat{}), nullptr);
  EXPECT_TRUE(log.Contains("no template registered as 'barrel'"));

  // This factory takes only the parent, so templates may leave out the pose parameters.
  pool.RegisterTemplate("broken", [](Transform*) -> GameObject* { return nullptr; });
  EXPECT_EQ(Pool::Spawn("broken", {}, Quat{}), nullptr);
  EXPECT_TRUE(log.Contains("'broken' made no object"));

  GameObject* stranger = world.CreateObject("Stranger");
  Pool::Despawn(*stranger);
  EXPECT_TRUE(log.Contains("'Stranger' was not spawned by the pool"));
  // Despite the message, an object the pool does not know is still switched off.
  EXPECT_FALSE(stranger->activeSelf());

  GameObject* item = Pool::Spawn("crate", {}, Quat{});
  Pool::Despawn(*item);
  Pool::Despawn(*item);
  // The delayed form reports at once, without waiting for its second to pass. With the immediate
  // repeat above, that makes the two messages counted below.
  Pool::Despawn(*item, 1.0f);
  EXPECT_EQ(log.Count("is already despawned"), 2);
  // A repeated despawn must not park the item twice, or two later spawns could receive the same
  // object.
  EXPECT_EQ(pool.AvailableCount("crate"), 1);
  EXPECT_EQ(hooks.disables, 1);
}

TEST_F(ObjectPoolTest, InstancesDestroyedByOthersAreForgotten) {
  GameObject* spawned = Pool::Spawn("crate", {}, Quat{});
  GameObject* parked = Pool::Spawn("crate", {}, Quat{});
  Pool::Despawn(*parked);
  Destroy(spawned);
  // Gives the queued destroy frames to finish before the pool is asked for its counts.
  Seconds(0.1f);
  EXPECT_EQ(pool.SpawnedCount("crate"), 0);
  EXPECT_EQ(pool.AvailableCount("crate"), 1);

  // A scene change takes the pool's root and what waits under it.
  world.ResetActiveScene("Next");
  EXPECT_EQ(pool.TotalCount("crate"), 0);
  EXPECT_EQ(pool.root(), nullptr);
  GameObject* fresh = Pool::Spawn("crate", {}, Quat{});
  ASSERT_NE(fresh, nullptr);
  // Two crates were made before the scene change and neither is left to reuse, so this spawn makes
  // the third.
  EXPECT_EQ(made, 3);
  Pool::Despawn(*fresh);
  ASSERT_NE(pool.root(), nullptr);
  // Once something is parked again there must be a root, and it has to belong to the new active
  // scene.
  EXPECT_EQ(pool.root()->gameObject().scene(), &world.activeScene());
}

TEST_F(ObjectPoolTest, PrewarmParksInstancesThatLaterSpawnsReuse) {
  pool.Prewarm("crate", 3);
  EXPECT_EQ(made, 3);
  EXPECT_EQ(pool.AvailableCount("crate"), 3);
  // Counts direct children only, so the lids under the three crates do not add to it.
  EXPECT_EQ(pool.root()->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    GameObject* o = Pool::Spawn("crate", {static_cast<float>(i), 0, 0}, Quat{});
    // Prewarming does not use up a life: the first real spawn of a prewarmed instance is still
    // life 1.
    EXPECT_EQ(Pool::LifeOf(*o), 1u);
  }
  EXPECT_EQ(made, 3);
  EXPECT_EQ(pool.SpawnedCount("crate"), 3);
}

}  // namespace
}  // namespace engine
