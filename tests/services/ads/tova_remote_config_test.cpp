// Remote switches: built-in defaults, and a new process (scenario restart) starts from them again.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/process_reset.h"
#include "game/register_game.h"
#include "services/ads/ads_manager.h"
#include "services/ads/tova_remote_config.h"

namespace woodyard {
namespace {

TEST(TovaRemoteConfigTest, DefaultsComeBackWithANewProcess) {
  RegisterGameComponents();
  TovaRemoteConfig::colps_bnr = false;
  TovaRemoteConfig::Intr_timer_ad = 0;
  TovaRemoteConfig::deviceIds = {"abc"};
  engine::ProcessReset::RunAll();
  EXPECT_TRUE(TovaRemoteConfig::colps_bnr);
  EXPECT_EQ(TovaRemoteConfig::Intr_timer_ad, 60);
  EXPECT_FALSE(TovaRemoteConfig::use_admob_banner);
  EXPECT_EQ(TovaRemoteConfig::adDelayTime_sdk, 10);
  EXPECT_TRUE(TovaRemoteConfig::deviceIds.empty());
  EXPECT_EQ(TovaRemoteConfig::Rate_us_popup, 60);
}

TEST(AdsManagerTest, WithNoAdControllerARewardIsGrantedAtOnceAndOtherCallsDoNothing) {
  int rewarded = 0;
  AdsManager::ShowRewardedAd("All_powerup_get", [&] { ++rewarded; });
  EXPECT_EQ(rewarded, 1);
  AdsManager::ShowRewardedAd("All_powerup_get", std::function<void()>());
  AdsManager::ShowInterstitilAd("Intr_map_pnlclos", false);
  EXPECT_FALSE(AdsManager::IsInterstitialAvailable());
  EXPECT_FALSE(AdsManager::IsRewardedAvailable());
}

}  // namespace
}  // namespace woodyard
