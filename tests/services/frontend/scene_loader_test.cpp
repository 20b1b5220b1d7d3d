// The splash's timed hand-over and the loading screens: when the next scene becomes active, what
// the gameplay loader's text and slider show on the way, the menu loader's wait for its button,
// one load per loader, an overlay removing itself, and the build list's "Menu" alias reaching the
// menu scene.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/build_list_scene_provider.h"
#include "engine/core/time.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "services/frontend/in_app_loading_menu.h"
#include "services/frontend/load_scene_manager.h"
#include "services/frontend/scene_loader.h"
#include "tests/game/core/core_test_support.h"
#include "tests/services/frontend/frontend_test_support.h"

namespace woodyard {
namespace {

class FrontEndLoadTest : public test::GameTest {
 protected:
  FrontEndLoadTest() {
    world().SetSceneProvider(&buildList);
    world().ResetActiveScene("Splash", 0);
  }
  std::string Active() { return world().activeScene().name(); }

  // A loading screen as the menu scene holds it: the loader on a hidden panel with its slider
  // (0 to 100) and percentage text.
  SceneLoader* MakeLoader(bool gameplay, float duration) {
    panel = world().CreateObject("LoadingPanel");
    panel->SetActive(false);
    SceneLoader* loader = panel->AddComponent<SceneLoader>();
    loader->isGamePlay = gameplay;
    loader->Duration = duration;
    loader->sceneName =
        gameplay ? SceneLoader::SceneName::GamePlayEnv1 : SceneLoader::SceneName::Menu;
    text = world().CreateObject("Percent", &panel->transform())->AddComponent<engine::Text>();
    text->text = "000%";
    slider = world().CreateObject("Progress", &panel->transform())->AddComponent<engine::Slider>();
    slider->maxValue = 100;
    loader->m_Text = text;
    loader->loadingSlider = slider;
    return loader;
  }

  test::FakeBuildList buildList;
  engine::GameObject* panel = nullptr;
  engine::Text* text = nullptr;
  engine::Slider* slider = nullptr;
};

TEST_F(FrontEndLoadTest, TheSplashLoadsTheMenuAfterThreeSecondsOfGameTime) {
  auto* splash = world().CreateObject("Splash")->AddComponent<LoadSceneManager>();
  EXPECT_EQ(splash->delay, 3.0f);
  EXPECT_EQ(splash->sceneName, "MainMenu");
  // Half speed: the delay is game time, so it takes 6 s of real time.
  engine::Time::SetTimeScale(0.5f);
  Seconds(5.95f);
  EXPECT_TRUE(buildList.populated.empty()) << "nothing is loaded before the delay";
  EXPECT_EQ(Active(), "Splash");
  Seconds(0.1f);
  Frames(4);  // the background load, then activation at once
  EXPECT_EQ(buildList.populated, std::vector<std::string>{"MainMenu.json"});
  EXPECT_EQ(Active(), "MainMenu");
  engine::Time::SetTimeScale(1);
}

TEST_F(FrontEndLoadTest, ASecondSplashLoadWhileTheFirstRunsStartsNothing) {
  auto* splash = world().CreateObject("Splash")->AddComponent<LoadSceneManager>();
  splash->delay = 0.5f;
  Seconds(0.55f);
  ASSERT_TRUE(splash->isLoading());
  splash->LoadScene();  // a button bound to it, pressed while the load runs
  EXPECT_TRUE(log_.Contains("LoadSceneManager: 'MainMenu' is already loading"));
  Frames(10);
  EXPECT_EQ(buildList.populated, std::vector<std::string>{"MainMenu.json"})
      << "a second load would replace the menu right after it became active";
}

TEST_F(FrontEndLoadTest, AGameplayLoaderCountsToOneHundredAndActivatesAfterItsDuration) {
  MakeLoader(/*gameplay=*/true, 3.0f);
  panel->SetActive(true);  // the play button shows it
  std::vector<std::string> texts;
  float lastSlider = -1;
  bool sliderFollows = true;
  int framesToActive = -1;
  for (int frame = 1; frame <= 200 && framesToActive < 0; ++frame) {
    Frames(1);
    if (Active() == "GamePlayEnv1") {
      framesToActive = frame;
      break;
    }
    if (texts.empty() || texts.back() != text->text) texts.push_back(text->text);
    sliderFollows = sliderFollows && slider->value >= lastSlider;
    lastSlider = slider->value;
    // Until Duration has passed since the load began, the text counts below 100 (at 60 frames a
    // second no frame falls between 99.5% and 3 s).
    if (frame <= 180) {
      EXPECT_NE(text->text, "100%") << "frame " << frame;
    }
  }
  // The load begins in the first frame after the panel shows; Duration (180 frames) later the
  // activation is released, and the next frame's scene step activates it.
  EXPECT_EQ(framesToActive, 182);
  EXPECT_TRUE(sliderFollows);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "000%");
  EXPECT_EQ(texts.back(), "100%");
  std::set<std::string> seen(texts.begin(), texts.end());
  for (const char* t : {"001%", "050%", "099%"}) EXPECT_TRUE(seen.count(t)) << t;
  for (const std::string& t : texts) {
    ASSERT_EQ(t.size(), 4u) << t;
    EXPECT_TRUE(t == "100%" || t[0] == '0') << t;
  }
  EXPECT_EQ(buildList.populated, std::vector<std::string>{"GamePlayEnv1.json"});
}

TEST_F(FrontEndLoadTest, ALoadSlowerThanTheDurationShowsOneHundredAndActivatesOnceLoaded) {
  // The engine's background load takes three frames to reach 0.9; a one-frame display time is
  // over long before that.
  SceneLoader* loader = MakeLoader(/*gameplay=*/true, 1.0f / 60.0f);
  panel->SetActive(true);
  Frames(3);  // the panel's frame, the load's start, its first step (0.3)
  EXPECT_EQ(text->text, "100%");
  EXPECT_EQ(slider->value, 100.0f);
  EXPECT_EQ(loader->current, 100.0f);
  EXPECT_EQ(Active(), "Splash") << "still loading";
  Frames(1);  // 0.6
  EXPECT_EQ(Active(), "Splash");
  Frames(2);  // 0.9 and released, then activated
  EXPECT_EQ(Active(), "GamePlayEnv1");
}

TEST_F(FrontEndLoadTest, AMenuLoaderShowsNoProgressAndWaitsForItsButton) {
  SceneLoader* loader = MakeLoader(/*gameplay=*/false, 3.0f);
  panel->SetActive(true);
  EXPECT_FALSE(loader->startLoading);
  Seconds(5);
  EXPECT_EQ(Active(), "Splash");
  EXPECT_EQ(text->text, "000%");
  EXPECT_EQ(slider->value, 0.0f);
  loader->ActivateScene();
  Frames(2);
  EXPECT_EQ(Active(), "MainMenu") << "SceneName Menu reaches the menu scene";
}

TEST_F(FrontEndLoadTest, ALoaderShownAgainWhileItsLoadRunsKeepsThatLoad) {
  SceneLoader* loader = MakeLoader(/*gameplay=*/false, 3.0f);
  panel->SetActive(true);
  Frames(3);
  ASSERT_TRUE(loader->isLoading);
  panel->SetActive(false);
  Frames(2);
  panel->SetActive(true);
  Frames(5);
  loader->ActivateScene();
  Frames(10);
  EXPECT_EQ(Active(), "MainMenu");
  EXPECT_EQ(buildList.populated, std::vector<std::string>{"MainMenu.json"})
      << "a second load of the same scene would replace the first one's scene again";
}

// A button deep inside an overlay takes the whole overlay away, not only its own branch.
TEST_F(FrontEndLoadTest, DestroyMeRemovesTheTopmostObjectOfItsHierarchy) {
  engine::GameObject* overlay = world().CreateObject("Overlay");
  engine::GameObject* box = world().CreateObject("Box", &overlay->transform());
  engine::GameObject* button = world().CreateObject("CloseButton", &box->transform());
  engine::GameObject* other = world().CreateObject("Other");
  button->AddComponent<InAppLoadingMenu>()->destroyMe();
  Frames(1);
  EXPECT_EQ(world().FindObject("Overlay", true), nullptr);
  EXPECT_EQ(world().FindObject("Other", true), other);
}

// The shipped build list: "Menu" (the loader's member name) and "MainMenu" (the splash's) are the
// one menu scene.
TEST(FrontEndBuildListTest, MenuIsAnAliasOfTheMenuScene) {
  engine::Assets::Init();
  engine::LogCapture log;
  engine::BuildListSceneProvider provider(engine::Assets::dir());
  ASSERT_TRUE(provider.loaded());
  EXPECT_EQ(provider.BuildIndexOf("MainMenu"), 1);
  EXPECT_EQ(provider.BuildIndexOf("Menu"), 1);
  EXPECT_EQ(provider.SceneNameAt(1), "MainMenu");
  EXPECT_EQ(provider.BuildIndexOf(SceneLoader::NameOf(SceneLoader::SceneName::GamePlayEnv1)), 2);
  EXPECT_FALSE(log.Contains("aliases")) << "every alias names a scene";
}

}  // namespace
}  // namespace woodyard
