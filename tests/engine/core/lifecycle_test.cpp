// Lifecycle and frame order of the world, recorded by a component that logs every hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

// Drives a World through batches, steps, activation, destruction and a scene reset, and compares
// the hook calls its components append to one shared list. Each entry is a label and a hook name,
// so the list shows the order across objects as well as within one. The fixture empties the list
// before each test, and tests empty it again midway to look at a single stage. The transform tests
// at the end leave the list alone and check poses, paths and rotations.
std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string l = "") : label(std::move(l)) {}
  std::string label;
  void Awake() override { g_calls.push_back(label + ".Awake"); }
  void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
  void Start() override { g_calls.push_back(label + ".Start"); }
  void Update() override { g_calls.push_back(label + ".Update"); }
  void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The list is global and outlives a test, and most checks compare it whole, so leftovers would
  // fail them.
  void SetUp() override { g_calls.clear(); }
  // The label goes through the constructor so that it is set before any hook can log; one assigned
  // afterwards could miss Awake.
  Recorder* Add(GameObject* o, const std::string& label) {
    return o->AddComponent<Recorder>(label);
  }
  World world;
};

TEST_F(LifecycleTest, BatchWakesEverythingBeforeAnyStartInCreationOrder) {
  world.BeginBatch();
  Add(world.CreateObject("A"), "A");
  Add(world.CreateObject("B"), "B");
  world.EndBatch();
  world.Step(1 / 60.f);
  // Awake and OnEnable run as a pair for each object, so A is already enabled when B awakes. From
  // Start on, a phase finishes for both objects before the next begins.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable",
                                               "A.Start", "B.Start", "A.Update", "B.Update",
                                               "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      // Without this guard every frame would add another component, and the second frame's list
      // would hold a second pair of Awake and OnEnable.
      if (done) return;
      done = true;
      gameObject().AddComponent<Recorder>("late");
    }
  };
  auto* o = world.CreateObject("o");
  o->AddComponent<Spawner>();
  world.Step(1 / 60.f);
  // The new component wakes within the frame that adds it, but gets neither Start nor LateUpdate
  // there, even though LateUpdate comes after the Update that added it.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  g_calls.clear();
  world.Step(1 / 60.f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

// Components with only one of the two per-frame hooks (the frame loops stop calling the base
// version of the other) keep their order through disables and removals around them.
TEST_F(LifecycleTest, ComponentsWithOneFrameHookKeepTheirOrderAsTheListChanges) {
  struct UpdateOnly : Component {
    std::string label;
    void Update() override { g_calls.push_back(label + ".Update"); }
  };
  struct LateOnly : Component {
    std::string label;
    void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
  };
  GameObject* o = world.CreateObject("o");
  auto* a = o->AddComponent<UpdateOnly>();
  a->label = "a";
  auto* b = o->AddComponent<LateOnly>();
  b->label = "b";
  o->AddComponent<Component>();  // neither hook
  auto* c = o->AddComponent<UpdateOnly>();
  c->label = "c";
  // Two frames pass before the compared one, so the check covers the state after the base hooks
  // have been called and can be left out.
  world.Step(1 / 60.f);
  world.Step(1 / 60.f);
  const std::vector<std::string> frame = {"a.Update", "c.Update", "b.LateUpdate"};
  g_calls.clear();
  world.Step(1 / 60.f);
  EXPECT_EQ(g_calls, frame);

  b->SetEnabled(false);
  b->SetEnabled(true);  // to the end of the list, with both hooks to learn again
  // The enabled order is now c, b: b went behind c when it was enabled again, and a has left the
  // list.
  a->SetEnabled(false);
  g_calls.clear();
  world.Step(1 / 60.f);  // the holes are compacted away at the end of this frame
  world.Step(1 / 60.f);
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"c.Update", "b.LateUpdate", "c.Update", "b.LateUpdate"}));
  // Enabling puts a behind c, so the two swap places in Update compared with the first recorded
  // frame.
  a->SetEnabled(true);
  g_calls.clear();
  world.Step(1 / 60.f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Update", "a.Update", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndParentGatesChildren) {
  auto* parent = world.CreateObject("parent");
  // The parent is switched off before the child exists, so the child is never active in the
  // hierarchy and its component has no moment to wake until the parent is switched on.
  parent->SetActive(false);
  auto* child = world.CreateObject("child", &parent->transform());
  Add(child, "C");
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
  g_calls.clear();
  parent->SetActive(false);
  // Switching off calls OnDisable alone; the object still exists, so OnDestroy must not appear.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"C.OnDisable"}));
  world.Step(1 / 60.f);
  EXPECT_EQ(g_calls.size(), 1u) << "no Start or Update while inactive";
}

TEST_F(LifecycleTest, DisabledComponentStillAwakesButNeitherEnablesNorStarts) {
  auto* o = world.CreateObject("o");
  // The batch holds back waking until EndBatch, which leaves time to disable the component first.
  // Awake then runs without OnEnable.
  world.BeginBatch();
  auto* r = Add(o, "R");
  r->SetEnabled(false);
  world.EndBatch();
  world.Step(1 / 60.f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"R.Awake"}));
  r->SetEnabled(true);
  world.Step(1 / 60.f);
  // The list was not cleared, so the single R.Awake also shows that enabling later does not wake
  // the component a second time.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.Start", "R.Update",
                                               "R.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsGoneForHandlesAtOnceAndCallsBackAtFrameEnd) {
  auto* o = world.CreateObject("o");
  auto* child = world.CreateObject("child", &o->transform());
  Recorder* r = Add(child, "R");
  world.Step(1 / 60.f);
  g_calls.clear();
  // The handles are taken before the destroy, because a raw pointer cannot tell that its target is
  // gone.
  Ref<Recorder> ref(r);
  Ref<GameObject> objRef(o);
  world.Destroy(o);
  // The recorder sits on the child while only the parent was destroyed, so a destroy reaches down
  // the hierarchy at once. The callbacks still wait for the step.
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
  EXPECT_TRUE(g_calls.empty());
  world.Step(1 / 60.f);
  // Destroyed this frame: no Update, then the teardown at the end.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"R.OnDisable", "R.OnDestroy"}));
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingTwiceAndDestroyingChildThenParentIsSafe) {
  auto* o = world.CreateObject("o");
  auto* child = world.CreateObject("child", &o->transform());
  Add(child, "R");
  world.Destroy(child);
  world.Destroy(o);
  // The parent is destroyed twice, and the child both directly and through its parent. All of
  // these must fold into one teardown, or R.OnDestroy would be counted more than once.
  world.Destroy(o);
  world.Step(1 / 60.f);
  EXPECT_EQ(world.objectCount(), 0u);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "R.OnDestroy"), 1);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneReset) {
  auto* keep = world.CreateObject("keep");
  Add(keep, "K");
  world.DontDestroyOnLoad(keep);
  auto* drop = world.CreateObject("drop");
  Add(drop, "D");
  // No step follows, so the dropped object's OnDestroy has to run within the reset itself.
  world.ResetActiveScene("Next");
  Ref<GameObject> keepRef(keep);
  EXPECT_TRUE(keepRef);
  EXPECT_EQ(world.FindObject("drop"), nullptr);
  EXPECT_EQ(world.FindObject("keep"), keep);
  // Searches for single entries, as the list also holds the waking calls of both objects.
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "D.OnDestroy"), g_calls.end());
  EXPECT_EQ(std::find(g_calls.begin(), g_calls.end(), "K.OnDestroy"), g_calls.end());
}

TEST(TransformTest, ReparentKeepsWorldPoseAndFindsByPath) {
  World world;
  auto* a = world.CreateObject("a");
  a->transform().SetPosition({10, 0, 0});
  a->transform().SetRotation(Quat::Euler(0, 90, 0));
  a->transform().SetLocalScale({2, 2, 2});
  auto* b = world.CreateObject("b");
  b->transform().SetPosition({10, 0, 5});
  // With true the world pose is kept and the local values are worked out anew: under a parent
  // scaled by 2, a world scale of 1 needs a local scale of 0.5.
  b->transform().SetParent(&a->transform(), true);
  Vec3 p = b->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, 5, 1e-4);
  EXPECT_NEAR(b->transform().lossyScale().x, 1, 1e-4);
  // 5 m in front of a parent turned 90 degrees right, at scale 2: local x is -2.5
  EXPECT_NEAR(b->transform().localPosition().x, -2.5, 1e-4);
  auto* c = world.CreateObject("c", &b->transform());
  // Find starts below the transform it is called on, so the path leaves out "a"; FindObject and
  // Path start at the root and include it.
  EXPECT_EQ(a->transform().Find("b/c"), &c->transform());
  EXPECT_EQ(world.FindObject("a/b/c"), c);
  EXPECT_EQ(c->Path(), "a/b/c");
  // A cycle is refused.
  a->transform().SetParent(&c->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST(TransformTest, EulerRoundTripAndForward) {
  struct Case {
    Vec3 euler;
  };
  for (Case c : {Case{{0, 90, 0}}, Case{{30, 45, 0}}, Case{{10, 200, 30}}, Case{{0, 0, 0}}}) {
    Quat q = Quat::Euler(c.euler);
    Quat back = Quat::Euler(q.EulerAngles());
    // Compares the rotations and not the angles, because different Euler triples can describe the
    // same rotation.
    EXPECT_NEAR(Quat::Angle(q, back), 0, 0.05) << c.euler.x << "," << c.euler.y;
  }
  Vec3 f = Quat::Euler(0, 90, 0) * Vec3::Forward();
  EXPECT_NEAR(f.x, 1, 1e-5);  // y 90 turns forward to the right
  EXPECT_GT(Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 0)
      << "clockwise seen from above is positive";
}

}  // namespace
}  // namespace engine
