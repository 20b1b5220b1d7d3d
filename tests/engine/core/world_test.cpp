// The world outside the lifecycle order: the frame clock, finding objects, queued and
// asynchronous scene loads, and what a component leaves behind when it stops taking part in the
// frame part-way through one.
#include "engine/core/world.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Drives a World frame by frame and checks its clock, its object search, its scene loads and how
// components leave a frame. Much of this takes effect only in Step, so the tests act, check what
// must not have changed yet, then step and look again. The clock and detach tests build a new
// World for each case. The scene tests share one World per test, with a fake provider that creates
// an object instead of reading a file.
TEST(WorldClockTest, StepAdvancesTheClocksByTheScaledAndClampedDelta) {
  struct Case {
    float realDelta;
    float timeScale;
    float maxDelta;
    float deltaTime;  // expected
    float unscaledDeltaTime;
  };
  // The real delta is raised to at least 0, cut to maxDelta, then scaled. With 1.0, scale 0.5 and
  // limit 0.25 that gives 0.125; scaling first would give 0.5, cut to 0.25. The unscaled delta
  // skips the upper limit and keeps the full 1.0.
  const Case cases[] = {
      {0.02f, 1.0f, 1.0f / 3, 0.02f, 0.02f}, {0.02f, 2.0f, 1.0f / 3, 0.04f, 0.02f},
      {0.02f, 0.0f, 1.0f / 3, 0.0f, 0.02f},  // frozen game time; real time runs
      {1.0f, 1.0f, 0.25f, 0.25f, 1.0f},      // a long hitch is clamped before scaling
      {1.0f, 0.5f, 0.25f, 0.125f, 1.0f},     //
      {-0.5f, 1.0f, 1.0f / 3, 0.0f, 0.0f},   // a clock going backwards does not rewind
  };
  for (const Case& c : cases) {
    World world;
    world.mutableClock().timeScale = c.timeScale;
    world.mutableClock().maximumDeltaTime = c.maxDelta;
    world.Step(c.realDelta);
    // The second step shows that the totals add up while the deltas do not: 0.02 at scale 2 gives
    // a delta of 0.04 and a time of 0.08.
    world.Step(c.realDelta);
    const FrameClock& clock = world.clock();
    EXPECT_FLOAT_EQ(clock.deltaTime, c.deltaTime) << c.realDelta << " x" << c.timeScale;
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime, c.unscaledDeltaTime) << c.realDelta;
    EXPECT_NEAR(clock.time, 2.0 * c.deltaTime, 1e-6) << c.realDelta << " x" << c.timeScale;
    EXPECT_NEAR(clock.unscaledTime, 2.0 * c.unscaledDeltaTime, 1e-6) << c.realDelta;
    // Frames are counted even when the delta is zero or negative.
    EXPECT_EQ(clock.frameCount, 2);
  }
}

TEST(WorldFindTest, FindsByNameOrPathSkippingInactiveAndDestroyedUnlessAsked) {
  World world;
  GameObject* root = world.CreateObject("Root");
  GameObject* child = world.CreateObject("Child", &root->transform());
  GameObject* off = world.CreateObject("Off", &root->transform());
  GameObject* under = world.CreateObject("Under", &off->transform());
  off->SetActive(false);
  GameObject* kept = world.CreateObject("Kept");
  world.DontDestroyOnLoad(kept);
  GameObject* gone = world.CreateObject("Gone");
  world.Destroy(gone);

  struct Case {
    const char* query;
    bool includeInactive;
    GameObject* found;
  };
  // A plain name matches at any depth, while a query with slashes is followed as a path from a
  // root object. An empty query finds nothing, even with inactive objects included.
  const Case cases[] = {
      {"Child", false, child},
      {"Root/Child", false, child},
      {"Off", false, nullptr},
      {"Off", true, off},
      {"Root/Off/Under", false, nullptr},  // active itself, but under an inactive parent
      {"Root/Off/Under", true, under},
      {"Kept", false, kept},  // the persistent scene is searched too
      {"Root/Nope", true, nullptr},
      {"", true, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(world.FindObject(c.query, c.includeInactive), c.found)
        << '"' << c.query << "\" includeInactive " << c.includeInactive;
  }
  // Destroyed objects stay findable until the frame ends, as they still get their callbacks.
  EXPECT_EQ(world.FindObject("Gone"), gone);
  // After this step gone points to freed memory, so the search is compared with nullptr and the
  // pointer is not used again.
  world.Step(1 / 60.f);
  EXPECT_EQ(world.FindObject("Gone", true), nullptr);
}

// Builds a scene of one object named after the file; "broken.json" fails to load.
class FakeProvider : public SceneProvider {
 public:
  // The count, the names and the indices below must agree: Menu is 0 and Level is 1.
  int SceneCount() const override { return 2; }
  std::string SceneNameAt(int i) const override { return i == 0 ? "Menu" : "Level"; }
  int BuildIndexOf(std::string_view name) const override {
    return name == "Menu" ? 0 : name == "Level" ? 1 : -1;
  }
  // Like SceneNameAt, this does no range check: every index but 0 gives the level. The world has
  // to compare an index with SceneCount first, or index 2 would load Level.
  std::string SceneFileAt(int i) const override { return i == 0 ? "menu.json" : "level.json"; }
  bool Populate(const std::string& file, Scene& /*scene*/) override {
    // Noted before the failure check, so a file that fails to load is listed too.
    populated.push_back(file);
    if (file == "broken.json") return false;
    // The scene passed in is not used: the object is made through the current world, so the
    // fixture's World must be the current one.
    World::Current()->CreateObject("from " + file);
    return true;
  }
  std::vector<std::string> populated;
};

class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { world.SetSceneProvider(&provider); }
  // Declared before world so that it is destroyed after it, as the world holds a pointer to it.
  FakeProvider provider;
  World world;
};

TEST_F(SceneLoadTest, LoadsWaitForTheNextFrameAndRefuseWhatIsNotInTheBuildList) {
  struct Case {
    std::function<bool(World&)> load;
    bool accepted;
    const char* activeScene;  // after one frame
    int buildIndex;
    const char* log;
  };
  // A scene loaded by file is named after it, without the folder and the last extension only, so
  // dir/extra.scene.json becomes extra.scene, and its build index is -1. A broken file is still
  // accepted, since the failure shows only when the load runs; its scene becomes active all the
  // same. A refused request leaves Untitled active.
  const Case cases[] = {
      {[](World& w) { return w.LoadScene(1); }, true, "Level", 1, nullptr},
      {[](World& w) { return w.LoadScene("Menu"); }, true, "Menu", 0, nullptr},
      {[](World& w) { return w.LoadSceneFile("dir/extra.scene.json"); }, true, "extra.scene", -1,
       nullptr},
      {[](World& w) { return w.LoadSceneFile("broken.json"); }, true, "broken", -1,
       "Scene 'broken' failed to load from broken.json"},
      {[](World& w) { return w.LoadScene(2); }, false, "Untitled", -1,
       "build index 2 couldn't be loaded because it is not in the build list"},
      {[](World& w) { return w.LoadScene(-1); }, false, "Untitled", -1, "build index -1"},
      {[](World& w) { return w.LoadScene("Nowhere"); }, false, "Untitled", -1,
       "Scene 'Nowhere' couldn't be loaded"},
  };
  for (const Case& c : cases) {
    // The cases share one world, so each must start from Untitled again, or the check before the
    // step would see the scene of the previous case.
    world.ResetActiveScene();
    LogCapture log;
    std::vector<std::string> loaded;
    ListenerId listener = world.sceneLoaded.Add([&](Scene& s) { loaded.push_back(s.name()); });
    EXPECT_EQ(c.load(world), c.accepted) << c.activeScene;
    EXPECT_EQ(world.activeScene().name(), "Untitled") << "loads wait for the next frame";
    world.Step(1 / 60.f);
    EXPECT_EQ(world.activeScene().name(), c.activeScene);
    EXPECT_EQ(world.activeScene().buildIndex(), c.buildIndex) << c.activeScene;
    // The event fires for each accepted load, including the broken file.
    EXPECT_EQ(loaded.size(), c.accepted ? 1u : 0u) << c.activeScene;
    if (c.log) {
      EXPECT_TRUE(log.Contains(c.log)) << c.log;
    } else {
      // Only errors count here; lines of other levels may appear during a good load.
      for (const LogCapture::Line& line : log.Lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
      }
    }
    // The listener refers to this pass's loaded vector, so it has to go before the vector does.
    world.sceneLoaded.Remove(listener);
  }
}

TEST_F(SceneLoadTest, AsyncLoadClimbsToNinetyPercentThenWaitsForActivation) {
  std::shared_ptr<AsyncOperation> op = world.LoadSceneAsync("Level");
  // Set before the first step, so that the load cannot activate on its own once it is ready.
  op->allowSceneActivation = false;
  int completed = 0;
  op->completed.Add([&] { ++completed; });
  // Progress gains 0.3 a frame and then stays at 0.9 for as long as activation is held back.
  const float expected[] = {0.3f, 0.6f, 0.9f, 0.9f, 0.9f};
  for (float progress : expected) {
    world.Step(1 / 60.f);
    EXPECT_NEAR(op->progress(), progress, 1e-5f);
    EXPECT_FALSE(op->isDone());
  }
  EXPECT_GE(op->progress(), 0.9f) << "loaders wait for progress >= 0.9";
  // A plain load asked for meanwhile waits behind the async one: loads go in the order asked.
  world.LoadScene("Menu");
  world.Step(1 / 60.f);
  EXPECT_EQ(world.activeScene().name(), "Untitled");
  op->allowSceneActivation = true;
  // One step activates the scene and completes the operation. Menu needs a step of its own, as the
  // queue moves on by one load a frame here.
  world.Step(1 / 60.f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(world.activeScene().name(), "Level");
  world.Step(1 / 60.f);
  EXPECT_EQ(world.activeScene().name(), "Menu");
  // Level was populated once, however many frames it spent waiting.
  EXPECT_EQ(provider.populated, (std::vector<std::string>{"level.json", "menu.json"}));

  LogCapture log;
  // A refused load still gives an operation that can be asked for its state.
  std::shared_ptr<AsyncOperation> refused = world.LoadSceneAsync("Nowhere");
  EXPECT_TRUE(refused->isDone()) << "a refused load is done at once, with a log line";
  EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded"));
}

// What a Counted component saw; kept outside it, since a destroyed one is freed with the frame.
struct Counts {
  int updates = 0;
  int lateUpdates = 0;
  int routineSteps = 0;
};

// A component that counts its frame calls and keeps a routine running.
class Counted : public Component {
 public:
  explicit Counted(Counts* counts) : counts_(counts) {}
  void Start() override {
    // The pointer is passed as a parameter because the closure is a temporary that is gone after
    // this statement, while the coroutine runs on for many frames. The first count happens inside
    // this call, before any wait.
    StartRoutine([](Counts* counts) -> Routine {
      for (;;) {
        ++counts->routineSteps;
        co_await NextFrame{};
      }
    }(counts_));
  }
  void Update() override { ++counts_->updates; }
  void LateUpdate() override { ++counts_->lateUpdates; }

 private:
  Counts* counts_;
};

// Runs `action` on the target from inside the frame's Update, before the target's Update.
class Actor : public Component {
 public:
  std::function<void()> action;
  void Update() override {
    // The exchange empties action before calling it, so it runs in one frame only. A second run
    // would use a target that may already be freed.
    if (action) std::exchange(action, nullptr)();
  }
};

TEST(WorldDetachTest, EveryWayOutOfTheFrameStopsUpdatesLateUpdatesAndRoutinesAtOnce) {
  struct Case {
    const char* way;
    std::function<void(World&, Counted&)> leave;
  };
  const Case cases[] = {
      {"disable the component", [](World&, Counted& c) { c.SetEnabled(false); }},
      {"deactivate its object", [](World&, Counted& c) { c.gameObject().SetActive(false); }},
      {"destroy the component", [](World& w, Counted& c) { w.Destroy(&c); }},
      {"destroy its object", [](World& w, Counted& c) { w.Destroy(&c.gameObject()); }},
      {"destroy its parent",
       [](World& w, Counted& c) { w.Destroy(&c.transform().parent()->gameObject()); }},
  };
  for (const Case& c : cases) {
    World world;
    Counts counts;
    // Created first so that its Update comes before the target's. In the other order the target
    // would already have been updated in the frame it leaves, and the count would be 2.
    Actor* actor = world.CreateObject("Actor")->AddComponent<Actor>();
    GameObject* parent = world.CreateObject("Parent");
    Counted* target =
        world.CreateObject("Target", &parent->transform())->AddComponent<Counted>(&counts);
    // This frame runs the target's Start and its first Update, so one routine is alive before
    // anything is taken away.
    world.Step(1 / 60.f);
    ASSERT_EQ(counts.updates, 1) << c.way;
    ASSERT_EQ(world.routineCount(), 1u) << c.way;
    // A copy to compare with, held outside the target because several of the cases free it.
    const Counts before = counts;

    actor->action = [&] { c.leave(world, *target); };
    // The target leaves during this frame's Update. Unchanged counts mean that its own Update,
    // LateUpdate and routine step were all skipped in that same frame, and the second step shows
    // that they stay stopped.
    world.Step(1 / 60.f);
    world.Step(1 / 60.f);
    EXPECT_EQ(counts.updates, before.updates) << c.way;
    EXPECT_EQ(counts.lateUpdates, before.lateUpdates) << c.way;
    EXPECT_EQ(counts.routineSteps, before.routineSteps) << c.way;
    EXPECT_EQ(world.routineCount(), 0u) << c.way;
  }
}

}  // namespace
}  // namespace engine
