// The shipped region scene GamePlayEnv1: it loads, its managers are wired, and its HUD works.
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/assets/scene_loader.h"
#include "engine/audio/audio_registration.h"
#include "engine/engine_components.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_press.h"
#include "engine/ui/ui_registration.h"
#include "game/core/game_manager.h"
#include "game/core/haptic_feedback_manager.h"
#include "game/core/sound_manager.h"
#include "game/progression/currency_manager.h"
#include "game/register_game.h"
#include "game/ui/panel_manager.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

// The real scene file is loaded into the test world and then used as a player would, by pressing
// its buttons and reading its texts. The constructor readies the assets and registers the engine,
// UI, audio and game components before a test calls Load. Objects are found by their path in the
// scene, so these tests depend on the names in the file as well as on the code.
class GameplaySceneTest : public test::GameTest {
 protected:
  GameplaySceneTest() {
    engine::Assets::Init();
    engine::RegisterEngineComponents();
    engine::RegisterUiComponents();
    engine::RegisterAudioComponents();
    RegisterGameComponents();
  }
  bool Load() {
    engine::Scene& scene = world().ResetActiveScene("GamePlayEnv1", 2);
    return engine::SceneLoader::LoadFile(world(), scene,
                                         engine::Assets::Resolve("scenes/GamePlayEnv1.json"));
  }
  engine::GameObject* At(const char* path) { return world().activeScene().FindPath(path); }
};

TEST_F(GameplaySceneTest, TheManagersAreWired) {
  // The checks follow the load with no frame stepped, so the managers must publish themselves
  // while the scene is being loaded.
  ASSERT_TRUE(Load());
  ASSERT_TRUE(GameManager::instance);
  EXPECT_EQ(GameManager::instance->saveKeyPrefix, "R1");
  EXPECT_TRUE(GameManager::instance->resourceDatabase);
  ASSERT_TRUE(SoundManager::instance);
  EXPECT_TRUE(SoundManager::instance->sfxAudioSource);
  EXPECT_TRUE(SoundManager::instance->buttonSound);
  EXPECT_TRUE(PanelManager::instance);
  // It keeps its whole object across scenes and a later duplicate destroys its whole object, so
  // it must not share one with the scene's other managers.
  ASSERT_TRUE(HapticFeedbackManager::Instance);
  // The single entry is the manager itself; anything added to its object breaks this count.
  EXPECT_EQ(HapticFeedbackManager::Instance->gameObject().components().size(), 1u);
}

TEST_F(GameplaySceneTest, TheHudShowsCashAndTheSettingsPanelOpensAndClosesThroughTheQueue) {
  ASSERT_TRUE(Load());
  // Nine frames at 60 per second, enough for the start steps to fill the HUD.
  Seconds(0.15f);
  // The scratch folder holds no save, so this is the starting cash.
  EXPECT_EQ(At("Canvas/HUD/CashBar/CashText")->GetComponent<engine::Text>()->text, "60");

  ASSERT_TRUE(engine::ui::Press(*At("Canvas/HUD/SettingsButton")));
  EXPECT_TRUE(log_.Contains("Panel Opened: SettingsPanel"));
  EXPECT_TRUE(At("SettingsPanel/PanelRoot")->activeSelf());
  ASSERT_TRUE(engine::ui::Press(*At("SettingsPanel/PanelRoot/CloseButton")));
  // Opening shows within the press, but closing is given a frame before it is checked.
  Frames(1);
  EXPECT_TRUE(log_.Contains("Panel Closed: SettingsPanel"));
  EXPECT_FALSE(At("SettingsPanel/PanelRoot")->activeSelf());

  CurrencyManager::AddCash(40);
  // 60 + 40 = 100, and the text must follow within the AddCash call, as no frame is stepped
  // between.
  EXPECT_EQ(At("Canvas/HUD/CashBar/CashText")->GetComponent<engine::Text>()->text, "100");
  CurrencyManager::AnimateCash(nullptr);
  // A null argument must still leave eight children under the burst object, again without a frame.
  EXPECT_EQ(At("Canvas/HUD/CashBurst")->transform().childCount(), 8);
}

}  // namespace
}  // namespace woodyard
