// Settings store: defaults on a fresh install, the exactly-1 rule for bools, writes and the camera
// event.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/storage/preferences.h"
#include "game/core/settings_panel.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

using engine::Preferences;

class SettingsPanelTest : public test::GameTest {};

TEST_F(SettingsPanelTest, FreshInstallReadsTheDefaults) {
  EXPECT_TRUE(SettingsPanel::IsSfxOn());
  EXPECT_TRUE(SettingsPanel::IsMusicOn());
  EXPECT_TRUE(SettingsPanel::IsVibrationOn());
  EXPECT_FALSE(SettingsPanel::AreShadowsOn());
  EXPECT_EQ(SettingsPanel::TargetFps(), 60);
  EXPECT_EQ(SettingsPanel::CameraVal(), CameraFOV::Med);
  // Reading writes nothing.
  EXPECT_FALSE(Preferences::HasKey("IsSfxOn"));
  EXPECT_FALSE(Preferences::HasKey("IsCameraHigh"));
}

struct BoolSetting {
  const char* key;
  std::function<bool()> read;
  std::function<void(bool)> write;
};

std::vector<BoolSetting> BoolSettings() {
  return {{"IsSfxOn", SettingsPanel::IsSfxOn, SettingsPanel::SetIsSfxOn},
          {"IsMusicOn", SettingsPanel::IsMusicOn, SettingsPanel::SetIsMusicOn},
          {"IsVibrationOn", SettingsPanel::IsVibrationOn, SettingsPanel::SetIsVibrationOn},
          {"AreShadowsOn", SettingsPanel::AreShadowsOn, SettingsPanel::SetAreShadowsOn}};
}

TEST_F(SettingsPanelTest, ABoolReadsOnOnlyWhenTheStoredValueIsExactlyOne) {
  const struct {
    int stored;
    bool reads;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {100, false}};
  for (const BoolSetting& setting : BoolSettings()) {
    for (const auto& c : cases) {
      Preferences::SetInt(setting.key, c.stored);
      EXPECT_EQ(setting.read(), c.reads) << setting.key << " stored as " << c.stored;
    }
  }
}

TEST_F(SettingsPanelTest, BoolsAreWrittenAsOneOrZeroAndReadBackAtOnce) {
  for (const BoolSetting& setting : BoolSettings()) {
    setting.write(false);
    EXPECT_EQ(Preferences::GetInt(setting.key, -5), 0) << setting.key;
    EXPECT_FALSE(setting.read()) << setting.key;
    setting.write(true);
    EXPECT_EQ(Preferences::GetInt(setting.key, -5), 1) << setting.key;
    EXPECT_TRUE(setting.read()) << setting.key;
  }
}

TEST_F(SettingsPanelTest, IntSettingsGoStraightToTheirKeys) {
  SettingsPanel::SetTargetFps(30);
  EXPECT_EQ(Preferences::GetInt("TargetFps", 0), 30);
  // A value written by another component (the frame-rate manager) is seen by the next read, even
  // one the screen does not offer.
  Preferences::SetInt("TargetFps", 45);
  EXPECT_EQ(SettingsPanel::TargetFps(), 45);
  Preferences::SetInt("IsCameraHigh", 2);
  EXPECT_EQ(SettingsPanel::CameraVal(), CameraFOV::Low);
}

TEST_F(SettingsPanelTest, CameraSetterWritesThenRaisesTheEvent) {
  std::vector<CameraFOV> seen;
  SettingsPanel::OnCameraValChange.Add([&] { seen.push_back(SettingsPanel::CameraVal()); });
  SettingsPanel::SetCameraVal(CameraFOV::High);
  SettingsPanel::SetCameraVal(CameraFOV::Low);
  EXPECT_EQ(seen, (std::vector<CameraFOV>{CameraFOV::High, CameraFOV::Low}));
  EXPECT_EQ(Preferences::GetInt("IsCameraHigh", -1), 2);
}

}  // namespace
}  // namespace woodyard
