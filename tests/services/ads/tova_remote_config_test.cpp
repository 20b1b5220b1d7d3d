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

}  // namespace
}  // namespace woodyard
