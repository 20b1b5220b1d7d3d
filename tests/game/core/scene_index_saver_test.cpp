// SceneIndexSaver: the default of the saved index, the range check and the load.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/storage/save_file.h"
#include "game/core/scene_index_saver.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

// Looked for in the captured log to tell a refused index from a load skipped because the scene is
// already active; both leave the same scene in place.
constexpr const char* kOutOfRange =
    "[SceneIndexSaver] Saved scene index is out of range or no scenes in Build Settings.";

// A build list of `count` empty scenes.
class EmptyScenes final : public engine::SceneProvider {
 public:
  explicit EmptyScenes(int count) : count_(count) {}
  int SceneCount() const override { return count_; }
  std::string SceneNameAt(int buildIndex) const override {
    return "Scene" + std::to_string(buildIndex);
  }
  int BuildIndexOf(std::string_view) const override { return -1; }
  // Reports success without creating anything, so a load changes only which scene is active.
  bool Populate(const std::string&, engine::Scene&) override { return true; }
  std::string SceneFileAt(int buildIndex) const override { return SceneNameAt(buildIndex); }

 private:
  int count_;
};

class SceneIndexSaverTest : public test::GameTest {
 protected:
  // Build index 2 is active in each case, whatever the list's length. The name GamePlayEnv1 is one
  // the provider never returns (it would say Scene2), so a reload of index 2 shows up as a changed
  // name.
  void InRegionScene(int sceneCount) {
    scenes_ = std::make_unique<EmptyScenes>(sceneCount);
    world().SetSceneProvider(scenes_.get());
    world().ResetActiveScene("GamePlayEnv1", 2);
  }
  int ActiveIndex() { return world().activeScene().buildIndex(); }

  // Owned here; the world is handed the bare pointer, so a replacement has to be passed to it
  // straight away.
  std::unique_ptr<EmptyScenes> scenes_;
};

TEST_F(SceneIndexSaverTest, WithNothingSavedTheSceneAfterTheActiveOneIsReturned) {
  InRegionScene(4);
  // Nothing is stored, so the result is the active index plus one: 2 + 1 = 3.
  EXPECT_EQ(SceneIndexSaver::GetSavedSceneIndex(), 3);
  engine::SaveFile::Save("SceneIndex", 1);
  EXPECT_EQ(SceneIndexSaver::GetSavedSceneIndex(), 1);
}

TEST_F(SceneIndexSaverTest, SaveOnStartRecordsTheActiveBuildIndex) {
  InRegionScene(4);
  world().CreateObject("Off")->AddComponent<SceneIndexSaver>();
  Frames(1);
  // The first saver keeps saveOnStart at its default and must leave the key absent. It runs before
  // the second, whose write would hide a wrong one.
  EXPECT_FALSE(engine::SaveFile::KeyExists("SceneIndex"));
  world().CreateObject("On")->AddComponent<SceneIndexSaver>()->saveOnStart = true;
  Frames(1);
  EXPECT_EQ(engine::SaveFile::Load("SceneIndex", -1), 2);
}

TEST_F(SceneIndexSaverTest, LoadSavedSceneLoadsOnlyAnIndexInTheBuildListOtherThanTheActiveOne) {
  // With three scenes the valid indexes are 0 to 2, so the default 2 + 1 = 3 is refused and
  // logged. With four scenes the same default loads.
  const struct {
    const char* what;
    int sceneCount;
    int saved;  // -100: nothing saved
    int activeAfter;
    bool logged;
  } cases[] = {
      {"default next scene in range", 4, -100, 3, false},
      {"default next scene beyond the list", 3, -100, 2, true},
      {"saved earlier scene", 4, 1, 1, false},
      {"saved negative index", 4, -1, 2, true},
      {"saved the active scene", 4, 2, 2, false},
      {"empty build list", 0, -100, 2, true},
  };
  for (const auto& c : cases) {
    // Removes the previous case's index, otherwise a case with nothing saved would read it instead
    // of the default.
    engine::SaveFile::DeleteKey("SceneIndex");
    if (c.saved != -100) engine::SaveFile::Save("SceneIndex", c.saved);
    InRegionScene(c.sceneCount);
    log_.Clear();
    SceneIndexSaver::LoadSavedScene();
    Frames(1);
    EXPECT_EQ(ActiveIndex(), c.activeAfter) << c.what;
    EXPECT_EQ(log_.Contains(kOutOfRange), c.logged) << c.what;
    // An unchanged index alone could also mean that scene 2 was loaded again; the original name
    // proves that no load took place.
    EXPECT_EQ(world().activeScene().name() == "GamePlayEnv1", c.activeAfter == 2) << c.what;
  }
}

}  // namespace
}  // namespace woodyard
