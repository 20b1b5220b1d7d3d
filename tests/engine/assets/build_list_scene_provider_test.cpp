// Build list and scene provider: the repository's build list, loading by name and index through
// the world, the asynchronous load's 0.9 hold, a broken build list and its aliases.
#include "engine/assets/build_list_scene_provider.h"

#include <gtest/gtest.h>

#include "assets_test_support.h"

namespace engine::assets_test {
namespace {

// The shipped scenes hold game components, which engine tests don't register; here only the
// list and the files it names are checked.
TEST(BuildListSceneProviderTest, RepositoryBuildListNamesTheScenesAndTheirFiles) {
  BuildListSceneProvider provider(WOODYARD_ASSETS_DIR);
  ASSERT_TRUE(provider.loaded());
  ASSERT_EQ(provider.SceneCount(), 4);
  const char* names[] = {"Splash", "MainMenu", "GamePlayEnv1", "GamePlayEnv2"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(provider.SceneNameAt(i), names[i]);
    EXPECT_EQ(provider.BuildIndexOf(names[i]), i);
    std::ifstream in(provider.SceneFileAt(i));
    ASSERT_TRUE(in) << provider.SceneFileAt(i);
    // With exceptions off, a malformed file parses to a discarded value that is not an object, so
    // the next check fails with the file's path instead of throwing.
    Json scene = Json::parse(in, nullptr, /*allow_exceptions*/ false);
    ASSERT_TRUE(scene.is_object()) << provider.SceneFileAt(i) << " is not a JSON object";
    // A scene file without a name yields the fallback and fails here too, so the file's own name
    // and the list must agree.
    EXPECT_EQ(scene.value("name", ""), names[i]);
  }
  EXPECT_EQ(provider.BuildIndexOf("Nowhere"), -1);
  EXPECT_EQ(provider.BuildIndexOf("Menu"), 1) << "the loading screen's name for the menu";
  // Valid indices run from 0 to 3, so 4 and -1 test just past either end.
  EXPECT_EQ(provider.SceneNameAt(4), "");
  EXPECT_EQ(provider.SceneFileAt(-1), "");
}

class SceneProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    Calls().clear();
    // The list uses both forms of entry: a bare name stands for scenes/NAME.json, and an object
    // gives its own file relative to the assets folder.
    assets.Write("scenes/build.json",
                 R"({ "scenes": ["First", { "name": "Second", "file": "levels/second.json" }] })");
    assets.Write("scenes/First.json", R"({ "name": "First", "objects": [ { "name": "One" } ] })");
    assets.Write("levels/second.json", R"({ "name": "Second", "objects": [
        { "name": "Yard", "components": [ { "type": "TestStacker", "maxItems": 4 } ] } ] })");
  }

  // Each test builds its provider from this folder after the files are written, because the
  // provider reads the build list in its constructor.
  TempAssets assets;
};

TEST_F(SceneProviderTest, LoadsByNameAndByIndexReplacingTheActiveScene) {
  // Declared before the world and so destroyed after it, which keeps the pointer held by the world
  // valid to the end.
  BuildListSceneProvider provider(assets.path());
  World world;
  world.SetSceneProvider(&provider);
  ASSERT_TRUE(world.LoadScene("First"));
  world.Step(1 / 60.f);
  EXPECT_EQ(world.activeScene().name(), "First");
  ASSERT_NE(GameObject::Find("One"), nullptr);

  // Index 1 is Second, the second entry of the list. The static call reaches the same world
  // without naming it.
  ASSERT_TRUE(SceneManager::LoadScene(1));
  world.Step(1 / 60.f);
  EXPECT_EQ(world.activeScene().name(), "Second");
  EXPECT_EQ(GameObject::Find("One"), nullptr) << "the old scene is gone";
  // maxItems=4 comes from the file, not the default of 10, so fields were set before Awake. First
  // has no components and adds no calls, and the single step runs Start and Update once.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Yard.Awake maxItems=4", "Yard.OnEnable",
                                               "Yard.Start", "Yard.Update"}));

  LogCapture log;
  // An unknown name is refused by the call itself, so no step is needed before looking at the log.
  EXPECT_FALSE(world.LoadScene("Third"));
  EXPECT_TRUE(log.Contains("'Third' couldn't be loaded")) << ErrorText(log);
}

TEST_F(SceneProviderTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  BuildListSceneProvider provider(assets.path());
  World world;
  world.SetSceneProvider(&provider);
  auto op = world.LoadSceneAsync("Second");
  // Must be cleared before the first step, or the load would be free to activate the scene on its
  // own.
  op->allowSceneActivation = false;
  int completed = 0;
  op->completed.Add([&] { ++completed; });
  float last = 0;
  for (int i = 0; i < 10; ++i) {
    world.Step(1 / 60.f);
    EXPECT_GE(op->progress(), last) << "progress never goes back";
    last = op->progress();
  }
  // After ten steps the load is still parked at 0.9: the remaining tenth stands for activation,
  // which has not been allowed.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(Calls().empty()) << "nothing of the new scene exists before activation";
  EXPECT_EQ(world.activeScene().FindPath("Yard"), nullptr);

  op->allowSceneActivation = true;
  // A single step is enough to activate the scene, finish the operation, notify its listener once
  // and run the first lifecycle calls.
  world.Step(1 / 60.f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(world.activeScene().name(), "Second");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Yard.Awake maxItems=4", "Yard.OnEnable",
                                               "Yard.Start", "Yard.Update"}));
}

TEST_F(SceneProviderTest, BrokenBuildListGivesAnEmptyProviderAndALogLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // In the last case "A" is a valid entry and only the second is wrong, yet the count must be 0:
  // one bad scene entry rejects the whole list.
  const Case cases[] = {
      {R"({ "scenes": [ )", "scenes/build.json: malformed JSON"},
      {R"({ "levels": [] })", "scenes/build.json: expected { \"scenes\": [NAME, ...] }"},
      {R"({ "scenes": ["A", 3] })", "scenes/build.json: scenes[1]: expected a scene name"},
  };
  for (const Case& c : cases) {
    assets.Write("scenes/build.json", c.text);
    // Capture has to begin before the provider is built, since the messages are logged while the
    // list is read.
    LogCapture log;
    BuildListSceneProvider provider(assets.path());
    EXPECT_FALSE(provider.loaded());
    EXPECT_EQ(provider.SceneCount(), 0);
    EXPECT_TRUE(log.Contains(c.message)) << ErrorText(log);
  }
}

// An alias reaches its scene through every load by name; one that names no scene, or hides a
// scene's own name, is logged once when the list is read and leaves the rest of the list working.
TEST_F(SceneProviderTest, AnAliasLoadsItsSceneAndABrokenOneIsLoggedOnce) {
  // Start is a proper alias, Lost points to an unknown scene, Second collides with a scene's own
  // name, and Odd has a number where a scene name belongs.
  assets.Write("scenes/build.json", R"({ "scenes": ["First", "Second"],
      "aliases": { "Start": "First", "Lost": "Nowhere", "Second": "First", "Odd": 7 } })");
  LogCapture log;
  BuildListSceneProvider provider(assets.path());
  ASSERT_TRUE(provider.loaded());
  EXPECT_EQ(provider.BuildIndexOf("Start"), 0);
  EXPECT_EQ(provider.BuildIndexOf("Second"), 1) << "a scene's own name wins";
  EXPECT_EQ(provider.BuildIndexOf("Lost"), -1);
  EXPECT_EQ(provider.BuildIndexOf("Odd"), -1);
  EXPECT_EQ(log.Count("aliases: 'Lost' names no scene of the build list; ignored"), 1);
  EXPECT_EQ(log.Count("aliases: 'Second' is itself a scene's name; ignored"), 1);
  EXPECT_EQ(log.Count("aliases: 'Odd' names no scene of the build list; ignored"), 1);
  World world;
  world.SetSceneProvider(&provider);
  ASSERT_TRUE(world.LoadScene("Start"));
  world.Step(1 / 60.f);
  EXPECT_EQ(world.activeScene().name(), "First") << "the scene keeps its own name";
  EXPECT_EQ(world.activeScene().buildIndex(), 0);
  EXPECT_FALSE(world.LoadScene("Lost"));
  // The two lines are those for Lost and Odd from reading the list; the message about Second is
  // worded differently. A third would mean the failed load had logged it again.
  EXPECT_EQ(log.Count("names no scene"), 2) << "not logged again at the load";

  // Aliases given as a list instead of an object are dropped as a whole, unlike a malformed scenes
  // list, which empties the provider.
  assets.Write("scenes/build.json", R"({ "scenes": ["First"], "aliases": ["Start"] })");
  LogCapture listLog;
  BuildListSceneProvider list(assets.path());
  EXPECT_TRUE(list.loaded()) << "bad aliases leave the scenes";
  EXPECT_TRUE(listLog.Contains("aliases: expected { \"ALIAS\": SCENE, ... }; no aliases"));
}

TEST_F(SceneProviderTest, SceneFileFromAnyPathLoadsThroughTheWorld) {
  BuildListSceneProvider provider(assets.path());
  World world;
  world.SetSceneProvider(&provider);
  ASSERT_TRUE(world.LoadSceneFile((assets.path() / "levels/second.json").string()));
  world.Step(1 / 60.f);
  // The name comes from the file name, second.json, and not from the "Second" written inside it.
  EXPECT_EQ(world.activeScene().name(), "second");
  EXPECT_NE(GameObject::Find("Yard"), nullptr);

  assets.Write("levels/bad.json", R"({ "name": "Bad", "objects": [ { "name": 3 } ] })");
  LogCapture log;
  // The call succeeds although the content is wrong: the file exists, and the error shows up in
  // the log with the step that follows.
  ASSERT_TRUE(world.LoadSceneFile((assets.path() / "levels/bad.json").string()));
  world.Step(1 / 60.f);
  EXPECT_TRUE(log.Contains("levels/bad.json: objects[0].name: every object needs a name string"))
      << ErrorText(log);
  // The faulty object leaves nothing half built behind; the scene simply has no objects.
  EXPECT_TRUE(world.activeScene().roots().empty());
}

}  // namespace
}  // namespace engine::assets_test
