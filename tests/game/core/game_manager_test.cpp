// GameManager: the published instance and the banner choice across scene starts of one process.
#include <gtest/gtest.h>

#include "engine/core/process_reset.h"
#include "engine/storage/preferences.h"
#include "game/core/game_manager.h"
#include "services/ads/admob_ads.h"
#include "services/ads/tova_remote_config.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

// A region scene start is replayed several times in one world, and the banner choice is read back
// from two places: the stored "FirstTime" preference and the static flag of GameManager.
// StartRegionScene replaces the scene but leaves both standing, so each start sees what the
// earlier ones did. ProcessReset then stands in for a new process, clearing the flag only.
class GameManagerTest : public test::GameTest {
 protected:
  // The remote switches are static, so one turned off in a test would otherwise reach the next.
  ~GameManagerTest() override { TovaRemoteConfig::ResetToDefaults(); }

  // One region scene start: the scene's objects are created, then their start steps run.
  void StartRegionScene(bool withSecondNetwork) {
    world().ResetActiveScene("GamePlayEnv1", 2);
    if (withSecondNetwork) world().CreateObject("Admob")->AddComponent<AdmobAds>();
    // The prefix is set before the frame that runs the start steps.
    world().CreateObject("Managers")->AddComponent<GameManager>()->saveKeyPrefix = "R1";
    Frames(1);
  }
  // The default of -1 tells a preference that was never written from a stored 0.
  int FirstTime() { return engine::Preferences::GetInt("FirstTime", -1); }
};

TEST_F(GameManagerTest, TheLastManagerCreatedIsTheInstanceAndGivesThePrefix) {
  EXPECT_EQ(GameManager::SaveKeyPrefix(), "");
  EXPECT_TRUE(log_.Contains("no manager in the scene"));
  auto* first = world().CreateObject("A")->AddComponent<GameManager>();
  auto* second = world().CreateObject("B")->AddComponent<GameManager>();
  first->saveKeyPrefix = "R1";
  second->saveKeyPrefix = "R2";
  // No frame has been stepped, so the instance is published as the component is added, and the
  // later one replaces the earlier.
  EXPECT_EQ(GameManager::instance.get(), second);
  EXPECT_EQ(GameManager::SaveKeyPrefix(), "R2");
}

TEST_F(GameManagerTest, FirstEntryShowsTheMediationBannerThenOneCollapsibleRequestPerProcess) {
  StartRegionScene(true);
  EXPECT_EQ(FirstTime(), 1);
  EXPECT_FALSE(GameManager::collapsableBannerShownThisSession);

  StartRegionScene(true);
  EXPECT_TRUE(GameManager::collapsableBannerShownThisSession);

  StartRegionScene(true);
  EXPECT_TRUE(GameManager::collapsableBannerShownThisSession);
  EXPECT_EQ(FirstTime(), 1);
  // Every start hides the medium rectangle first.
  EXPECT_EQ(log_.Count("hideMrec"), 3);

  // A new process may request it again, once.
  engine::ProcessReset::RunAll();
  EXPECT_FALSE(GameManager::collapsableBannerShownThisSession);
  // "FirstTime" is still stored, so this is not a first entry: the flag rises on the first start
  // after the reset, not the second.
  StartRegionScene(true);
  EXPECT_TRUE(GameManager::collapsableBannerShownThisSession);
}

TEST_F(GameManagerTest, WithTheRemoteSwitchOffNoCollapsibleBannerIsEverRequested) {
  TovaRemoteConfig::colps_bnr = false;
  // The first start is the first entry, which leaves the flag down anyway; the second and third
  // are the ones the switch holds back.
  for (int i = 0; i < 3; ++i) {
    StartRegionScene(true);
    EXPECT_FALSE(GameManager::collapsableBannerShownThisSession) << "start " << i;
  }
  EXPECT_EQ(FirstTime(), 1);
}

TEST_F(GameManagerTest, WithoutTheSecondNetworkTheRequestWaitsForALaterScene) {
  // Skips the first entry, so the missing network is the only thing that keeps the flag down.
  engine::Preferences::SetInt("FirstTime", 1);
  StartRegionScene(false);
  EXPECT_FALSE(GameManager::collapsableBannerShownThisSession);
  StartRegionScene(true);
  EXPECT_TRUE(GameManager::collapsableBannerShownThisSession);
}

}  // namespace
}  // namespace woodyard
