// The device-tier policy: each device profile field against a one-entry table, the named-version
// pass before the Any pass, the order of the verdict blocks, and policy text that cannot be read.
#include <gtest/gtest.h>

#include "services/ads/device_settings_manager.h"
#include "tests/services/services_test_support.h"

namespace woodyard {
namespace {

// One entry (os), thresholds 2048 MB / 512 MB / 20 %, every verdict low-end; low-end turns the
// banner and app-open off, limit-ads the interstitial.
std::string Policy(const std::string& os, bool limitToo = false) {
  // The same verdict object fills the memory, graphics and battery slots, so the resulting flags
  // are the same whichever threshold trips; only the log line can tell which one it was.
  const std::string verdict =
      std::string(R"({"lowEndDevice": true, "limitAds": )") + (limitToo ? "true" : "false") + "}";
  // The three delays name the block that won: 5 for all devices, 30 for low-end, 60 for limit-ads.
  // Keep them distinct, since the tests read the outcome from adDelay.
  return R"({"platform": "Android", "androidSettings": [{"os": ")" + os +
         R"(", "threshold_BatteryLevel": 20, "deviceHardware": {"threshold_SystemMemory": 2048,
         "onLowMemorySettings": )" +
         verdict + R"(, "threshold_GraphicsMemory": 512, "onlowGraphicsMemorySettings": )" +
         verdict + R"(, "onLowBatterySettings": )" + verdict + R"(}}],
         "allDevicesSettings": {"AdDelay": 5},
         "lowEndDeviceSettings": {"AdDelay": 30, "banner": false, "ApplovinAppOpenAd": false},
         "limitadsettings": {"AdDelay": 60, "interstitialAd": false},
         "lowMemorySettings": {}})";
}

// The defaults describe a device that trips nothing against Policy(): 4096 MB is over 2048, 1024
// MB over 512, and a full battery over 20 %. A case overrides the fields it needs by position, so
// the member order matters.
struct TierCase {
  const char* name;
  // An explicit {} in this position gives an empty string, not this default; the default applies
  // only when the initialiser list stops before it.
  std::string os = "Android OS 13 / API-33";
  int memory = 4096, graphics = 1024;
  float battery = 1.0f;
  std::string entryOs = "Any";
  bool lowEnd = false;
};

class DeviceTierTest : public test::ServicesTest, public ::testing::WithParamInterface<TierCase> {
 protected:
  // The policy is evaluated inside this call, so the device profile has to be modified before it.
  // Each call adds a new component on a new object.
  DeviceSettingsManager* Run(const std::string& json) {
    auto* m = world().CreateObject("Policy")->AddComponent<DeviceSettingsManager>();
    m->deviceSettingsJson = json;
    m->ApplyDeviceSettings();
    return m;
  }
};

TEST_P(DeviceTierTest, EachProfileFieldTripsItsThreshold) {
  const TierCase c = GetParam();
  engine::DeviceInfo::Modify([&](engine::DeviceProfile& p) {
    p.operatingSystem = c.os;
    p.systemMemorySize = c.memory;
    p.graphicsMemorySize = c.graphics;
    p.batteryLevel = c.battery;
  });
  Run(Policy(c.entryOs));
  // The verdict is checked through its effects too: a low-end case must take the banner, app-open
  // and delay values of lowEndDeviceSettings, while any other case keeps those of
  // allDevicesSettings.
  EXPECT_EQ(AdConstants::isLowEndDevice, c.lowEnd);
  EXPECT_EQ(AdConstants::showBannerAd, !c.lowEnd);
  EXPECT_EQ(AdConstants::showApplovinAppOpen, !c.lowEnd);
  EXPECT_EQ(AdConstants::adDelay, c.lowEnd ? 30 : 5);
  EXPECT_EQ(log_.Contains("applied all settings"), !c.lowEnd);
  EXPECT_TRUE(log_.Contains(std::string("Is Low End: ") + (c.lowEnd ? "True" : "False")));
}

// The graphics case sits exactly on its threshold (512 against 512) and still trips, so the
// comparison is inclusive. Battery levels are fractions set against a percentage: 0.15 is 15 and
// trips at 20, 0.25 is 25 and does not. Both Android 9 cases have too little memory (1536), so
// only the name match decides between them.
INSTANTIATE_TEST_SUITE_P(
    Profiles, DeviceTierTest,
    ::testing::Values(
        TierCase{"nothing trips"}, TierCase{"memory", {}, 1536, 1024, 1.0f, "Any", true},
        TierCase{"graphics", {}, 4096, 512, 1.0f, "Any", true},
        TierCase{"battery", {}, 4096, 1024, 0.15f, "Any", true},
        TierCase{"battery above", {}, 4096, 1024, 0.25f, "Any", false},
        // A level the device does not report never trips.
        TierCase{"battery unknown", {}, 4096, 1024, -1.0f, "Any", false},
        TierCase{"named version", "Android OS 9.0 / API-28", 1536, 1024, 1.0f, "Android_9_0", true},
        // The name must be contained exactly; another form does not match.
        TierCase{"other form", "Android 9 / API-28", 1536, 1024, 1.0f, "Android_9_0", false},
        TierCase{"number", {}, 1536, 1024, 1.0f, "0", true}),
    [](const auto& info) {
      // Test names may not contain spaces, so "battery above" becomes "battery_above". Names must
      // stay unique after this replacement.
      std::string n = info.param.name;
      for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

// TEST_F on this fixture supplies no parameter, so GetParam() must not be called in this test or
// the ones below.
TEST_F(DeviceTierTest, LimitAdsOverridesLowEndAndANamedMatchThatTripsNothingFallsToAny) {
  engine::DeviceInfo::Modify([](engine::DeviceProfile& p) { p.systemMemorySize = 1536; });
  Run(Policy("Any", true));
  EXPECT_TRUE(AdConstants::limitAds);
  // Both flags of the verdict are true here, and the limit-ads delay of 60 wins over the low-end
  // 30.
  EXPECT_EQ(AdConstants::adDelay, 60);
  EXPECT_FALSE(AdConstants::showInterstitialAd);
  EXPECT_TRUE(log_.Contains("========== Any Has low Ram than threshold ============="));
}

TEST_F(DeviceTierTest, UnreadablePolicyLeavesTheDefaultsAndTheTemplateApplies) {
  for (const char* bad : {"{", "[]", R"({"platform": "Windows"})",
                          R"({"platform": 0, "androidSettings": [{"os": 0}]})",
                          R"({"platform": 0, "androidSettings": []})"}) {
    SCOPED_TRACE(bad);
    engine::DeviceInfo::Modify([](engine::DeviceProfile& p) { p.systemMemorySize = 512; });
    Run(bad);
    EXPECT_FALSE(AdConstants::isLowEndDevice);
    EXPECT_TRUE(AdConstants::showBannerAd);
    EXPECT_TRUE(log_.Contains("Device settings could not be read"));
  }
  // Empty text: the shipped template (every battery threshold 20).
  engine::DeviceInfo::Modify([](engine::DeviceProfile& p) {
    // Memory is raised again so that the battery, 15 % against 20, is the reading under test.
    p.systemMemorySize = 4096;
    p.batteryLevel = 0.15f;
  });
  DeviceSettingsManager* m = Run("");
  EXPECT_TRUE(AdConstants::limitAds);
  EXPECT_EQ(m->currentAndroidDevice.deviceHardware.threshold_BatteryLevel, 20);
}

TEST_F(DeviceTierTest, LowEndModelListMatchesCaseBlindAndEmptyEntriesMatchNothing) {
  auto* m = world().CreateObject("Policy")->AddComponent<DeviceSettingsManager>();
  engine::DeviceInfo::Modify([](engine::DeviceProfile& p) { p.deviceModel = "Google Pixel 6"; });
  // An empty string is contained in every model name, so without skipping such entries this Pixel
  // would be marked low-end.
  m->ApplyDeviceModelSettings(R"({"Devices": ["", "vivo 2007"]})");
  EXPECT_FALSE(AdConstants::isLowEndDevice);
  // The list entry is only part of this model name and differs in case, yet it has to match.
  engine::DeviceInfo::Modify([](engine::DeviceProfile& p) { p.deviceModel = "VIVO 2007 Pro"; });
  m->ApplyDeviceModelSettings(R"({"Devices": ["", "vivo 2007"]})");
  EXPECT_TRUE(AdConstants::isLowEndDevice);
}

TEST_F(DeviceTierTest, TheControllerAppliesThePolicyBeforeTheFormatsAreCreated) {
  engine::DeviceInfo::Modify([](engine::DeviceProfile& p) { p.systemMemorySize = 1024; });
  MakeServices(false);
  auto* policy = controller->gameObject().AddComponent<DeviceSettingsManager>();
  // The text must be in place before StartAds(), because the policy is applied during the start
  // and the formats are created from its flags.
  policy->deviceSettingsJson = Policy("Any");
  StartAds();
  EXPECT_EQ(CountCalls("mediation.CreateBanner"), 0);  // banner off on a low-end device
  EXPECT_EQ(CountCalls("mediation.LoadAppOpenAd"), 0);
  // The low-end block says nothing about interstitials, so this one load also proves that the
  // start ran and the two zeros above come from the policy.
  EXPECT_EQ(CountCalls("mediation.LoadInterstitial"), 1);
}

}  // namespace
}  // namespace woodyard
