// The shipped scenes' services: the splash carries them into the regions; a region started
// directly builds them itself, before its own managers wake, and only when none exist.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/scene_loader.h"
#include "engine/audio/audio_registration.h"
#include "engine/engine_components.h"
#include "engine/ui/ui_registration.h"
#include "game/core/game_manager.h"
#include "game/register_game.h"
#include "services/ads/ad_controller.h"
#include "services/ads/ads_manager.h"
#include "tests/services/services_test_support.h"

namespace woodyard {
namespace {

constexpr const char* kDirectLine = "The services were not started from the splash";

class DirectStartServicesTest : public test::ServicesTest {
 protected:
  DirectStartServicesTest() {
    engine::Assets::Init();
    engine::RegisterEngineComponents();
    engine::RegisterUiComponents();
    engine::RegisterAudioComponents();
    RegisterGameComponents();
  }
  bool Load(const char* name, int buildIndex) {
    engine::Scene& scene = world().ResetActiveScene(name, buildIndex);
    return engine::SceneLoader::LoadFile(
        world(), scene, engine::Assets::Resolve(std::string("scenes/") + name + ".json"));
  }
  size_t Controllers() {
    std::vector<AdController*> all;
    world().FindObjectsOfType(all, true);
    return all.size();
  }
};

TEST_F(DirectStartServicesTest, ARegionStartedDirectlyBuildsTheServicesBeforeItsManagersWake) {
  ASSERT_TRUE(Load("GamePlayEnv1", 2));
  EXPECT_EQ(log_.Count(kDirectLine), 1);
  ASSERT_TRUE(AdController::instance);
  ASSERT_TRUE(AdsManager::instance);
  // GameManager's Awake starts the ad break on the facade it finds: the services woke first.
  EXPECT_TRUE(AdsManager::instance->adBreakCoroutine);
  Frames(2);
  // The next region of the same process finds them kept and builds no second set.
  ASSERT_TRUE(Load("GamePlayEnv2", 3));
  Frames(2);
  EXPECT_EQ(log_.Count(kDirectLine), 1);
  EXPECT_EQ(Controllers(), 1u);
  EXPECT_TRUE(AdsManager::instance->adBreakCoroutine);
}

TEST_F(DirectStartServicesTest, ServicesFromTheSplashAreKeptAndNotBuiltAgain) {
  ASSERT_TRUE(Load("Splash", 0));
  Frames(2);
  ASSERT_TRUE(AdController::instance);
  AdController* fromSplash = AdController::instance.get();
  ASSERT_TRUE(Load("GamePlayEnv1", 2));
  Frames(2);
  EXPECT_EQ(log_.Count(kDirectLine), 0);
  EXPECT_EQ(AdController::instance.get(), fromSplash);
  EXPECT_EQ(Controllers(), 1u);
  EXPECT_TRUE(AdsManager::instance->adBreakCoroutine);
}

}  // namespace
}  // namespace woodyard
