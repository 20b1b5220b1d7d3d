// The persistent singleton base: the first published instance wins across scene loads, later ones
// (also one a newly loaded scene brings) destroy their own object, Instance() makes exactly one
// object named after the type when there is none, and a destroyed instance is not returned.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/build_list_scene_provider.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "game/register_game.h"
#include "services/dormant/admob_managers.h"
#include "services/dormant/analytics_manager.h"
#include "services/dormant/app_open_ad_launcher.h"
#include "services/dormant/google_app_tracking_constants.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

// Checks the singleton base through several managers that share it, comparing the pointer
// Instance() returns with the objects actually in the world. Component types are registered in the
// constructor because one test loads a scene file that names its component by string. Instances
// come from three places: a call to Instance(), AddComponent in a test, and a loaded scene. The
// last test is separate and covers a stored yes/no answer.
class GenericSingletonTest : public test::GameTest {
 protected:
  GenericSingletonTest() { RegisterGameComponents(); }

  // Counts by searching the world, because asking Instance() would create an object when there is
  // none and hide the mistake.
  template <class T>
  int Live() {
    std::vector<T*> found;
    world().FindObjectsOfType<T>(found, true);
    return static_cast<int>(found.size());
  }
};

TEST_F(GenericSingletonTest, InstanceWithNoneCreatesOneObjectNamedAfterThePlainType) {
  IdleMrecManager* idle = IdleMrecManager::Instance();
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->gameObject().name, "IdleMrecManager");
  EXPECT_EQ(IdleMrecManager::Instance(), idle);
  EXPECT_EQ(Live<IdleMrecManager>(), 1);
  // Living in the persistent scene is what lets a created instance outlast a scene load.
  EXPECT_EQ(idle->gameObject().scene(), &world().persistentScene());

  auto* launcher = TovaAdmobOpenAds::AppOpenAdLauncher::Instance();
  ASSERT_NE(launcher, nullptr);
  // The class sits in a namespace, but the object's name carries only the plain type name.
  EXPECT_EQ(launcher->gameObject().name, "AppOpenAdLauncher");
  EXPECT_EQ(world().objectCount(), 2u);
}

TEST_F(GenericSingletonTest, InstanceFindsOneAlreadyInTheScene) {
  engine::GameObject* placed = world().CreateObject("Analytics");
  auto* manager = placed->AddComponent<AnalyticsManager>();
  EXPECT_EQ(AnalyticsManager::Instance(), manager);
  // Still one object, so Instance() adopted the placed component instead of making its own.
  EXPECT_EQ(world().objectCount(), 1u);
  EXPECT_TRUE(manager->TimeSpentAnalytics);
}

TEST_F(GenericSingletonTest, PublishedThroughInstanceBeforeItsCreationStepItSurvivesIt) {
  // Scene loading wakes components after the batch: another component's creation step may ask
  // for the instance first.
  world().BeginBatch();
  engine::GameObject* placed = world().CreateObject("Placed");
  auto* mine = placed->AddComponent<LowIntersititialManager>();
  // Inside the batch the creation step has not run yet, so this call publishes the component
  // first. When EndBatch runs that step, the component finds itself published and must not take
  // itself for a duplicate.
  EXPECT_EQ(LowIntersititialManager::Instance(), mine);
  world().EndBatch();
  Frames(1);
  engine::Ref<LowIntersititialManager> alive(mine);
  EXPECT_TRUE(alive);
  EXPECT_EQ(LowIntersititialManager::Instance(), mine);
  EXPECT_EQ(Live<LowIntersititialManager>(), 1);
}

TEST_F(GenericSingletonTest, ALaterOneDestroysItsObjectAlsoWhenANewSceneBringsIt) {
  AdmobRewardedInterstitialManager* first = AdmobRewardedInterstitialManager::Instance();
  engine::GameObject* second = world().CreateObject("Second");
  second->AddComponent<AdmobRewardedInterstitialManager>();
  engine::Ref<engine::GameObject> secondRef(second);
  // The duplicate's object counts as destroyed as soon as AddComponent returns, before any frame.
  EXPECT_FALSE(secondRef);
  Frames(1);

  // SceneCopy brings a duplicate; Other is the control, since finding it proves that the scene's
  // objects were created.
  const auto scene = dir_ / "next.json";
  std::ofstream(scene) << R"({"name": "Next", "objects": [
      {"name": "SceneCopy", "components": [{"type": "AdmobRewardedInterstitialManager"}]},
      {"name": "Other"}]})";
  engine::Assets::Init();
  engine::BuildListSceneProvider provider;
  world().SetSceneProvider(&provider);
  ASSERT_TRUE(world().LoadSceneFile(scene.string()));
  Frames(2);
  // The scene is named after its file, "next", not after the "Next" inside the JSON.
  EXPECT_EQ(world().activeScene().name(), "next");
  EXPECT_NE(world().FindObject("Other"), nullptr);
  EXPECT_EQ(world().FindObject("SceneCopy"), nullptr);
  EXPECT_EQ(AdmobRewardedInterstitialManager::Instance(), first);
  EXPECT_EQ(Live<AdmobRewardedInterstitialManager>(), 1);
  // The provider is a local variable, so the world must let go of it before the test returns.
  world().SetSceneProvider(nullptr);
}

TEST_F(GenericSingletonTest, ADestroyedInstanceIsNotReturned) {
  AdmobInitlizationManager* first = AdmobInitlizationManager::Instance();
  engine::Destroy(&first->gameObject());
  // No frame runs after Destroy, so the old instance must stop being returned at once, not only
  // when the frame cleans it up.
  AdmobInitlizationManager* next = AdmobInitlizationManager::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first);
  Frames(1);
  // The clean-up of the first instance must not unpublish its replacement.
  EXPECT_EQ(AdmobInitlizationManager::Instance(), next);
  EXPECT_EQ(Live<AdmobInitlizationManager>(), 1);
}

TEST_F(GenericSingletonTest, AppTrackingAnswerIsAPreferenceOfOneOrZero) {
  EXPECT_FALSE(GoogleAppTrackingConstants::hasShownGpAppTrackiing());
  GoogleAppTrackingConstants::setAppTracking(true);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(engine::Preferences::GetInt("GoogleAppTracking", -1), 1);
  EXPECT_TRUE(GoogleAppTrackingConstants::hasShownGpAppTrackiing());
  GoogleAppTrackingConstants::setAppTracking(false);
  EXPECT_EQ(engine::Preferences::GetInt("GoogleAppTracking", -1), 0);
  engine::Preferences::SetInt("GoogleAppTracking", 2);  // only 1 counts
  EXPECT_FALSE(GoogleAppTrackingConstants::hasShownGpAppTrackiing());
}

}  // namespace
}  // namespace woodyard
