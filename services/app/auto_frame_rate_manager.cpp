// AutoFrameRateManager: the tier table and the start-step choice.
#include "services/app/auto_frame_rate_manager.h"

#include <cmath>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/device_info.h"
#include "engine/storage/preferences.h"
#include "game/core/settings_panel.h"

namespace woodyard {

const char* AutoFrameRateManager::TierName(DeviceTier tier) {
  switch (tier) {
    case DeviceTier::LowEnd:
      return "LowEnd";
    case DeviceTier::MidRange:
      return "MidRange";
    case DeviceTier::HighEnd:
      return "HighEnd";
    case DeviceTier::Ultra:
      return "Ultra";
  }
  // Reached only by a value outside the enumerators. The name agrees with GetFrameRateForTier,
  // whose default gives such a value the LowEnd rate of 30.
  return "LowEnd";
}

// The two settings belong together: with the VSync count at 0, pacing is left to the target frame
// rate.
void AutoFrameRateManager::ApplyFrameRate(int fps) {
  engine::Application::SetVSyncCount(0);
  engine::Application::SetTargetFrameRate(fps);
}

// Returns 0 for "unknown": NaN, infinity, zero, negative or absurdly large readings. The upper
// bound also keeps the rounded value within int. A reading of 59.94 gives 60.
int AutoFrameRateManager::RefreshRate() {
  const float hz = engine::DeviceInfo::refreshRate();
  return std::isfinite(hz) && hz > 0 && hz < 1e6f ? static_cast<int>(std::lround(hz)) : 0;
}

// On a 60 Hz display 90 becomes 60 and 45 stays 45. An unknown refresh rate leaves the wish
// unchanged.
int AutoFrameRateManager::ClampToRefreshRate(int desiredFps) {
  const int refresh = RefreshRate();
  return refresh > 0 && refresh < desiredFps ? refresh : desiredFps;
}

// Upper bounds are inclusive: 2048 MB is LowEnd, 2049 MB is MidRange. A reported size of 0 also
// lands in LowEnd.
AutoFrameRateManager::DeviceTier AutoFrameRateManager::TierForMemory(int systemMemoryMb) {
  if (systemMemoryMb <= 2048) return DeviceTier::LowEnd;
  if (systemMemoryMb <= 3072) return DeviceTier::MidRange;
  if (systemMemoryMb <= 6144) return DeviceTier::HighEnd;
  return DeviceTier::Ultra;
}

AutoFrameRateManager::DeviceTier AutoFrameRateManager::GetDeviceTier() {
  return TierForMemory(engine::DeviceInfo::systemMemorySize());
}

int AutoFrameRateManager::GetFrameRateForTier(DeviceTier tier) {
  switch (tier) {
    case DeviceTier::MidRange:
      return 45;
    case DeviceTier::HighEnd:
      return 60;
    case DeviceTier::Ultra:
      return 90;
    default:
      return 30;
  }
}

void AutoFrameRateManager::Awake() {
  engine::DontDestroyOnLoad(&gameObject());
}

void AutoFrameRateManager::Start() {
  // The override returns before the tier code, so it leaves the shadow and frame-rate preferences
  // untouched.
  if (manualTargetFrameRate > 0) {
    ApplyFrameRate(ClampToRefreshRate(manualTargetFrameRate));
    engine::Log("[AutoFrameRate] Manual override: " + std::to_string(manualTargetFrameRate) +
                " FPS (clamped to display refresh)");
    return;
  }
  const DeviceTier tier = GetDeviceTier();
  if (tier == DeviceTier::HighEnd || tier == DeviceTier::Ultra) {
    // A choice the player already stored is theirs to keep.
    if (!engine::Preferences::HasKey(SettingsPanel::kShadowsKey))
      SettingsPanel::SetAreShadowsOn(true);
    // The stored default is 60 for Ultra too, although the rate applied below may be 90.
    if (!engine::Preferences::HasKey(SettingsPanel::kTargetFpsKey)) SettingsPanel::SetTargetFps(60);
  }
  const int recommended = GetFrameRateForTier(tier);
  // With 8192 MB the tier is Ultra and the recommendation 90: a 120 Hz screen keeps 90, a 60 Hz
  // screen brings it down to 60.
  const int final = ClampToRefreshRate(recommended);
  ApplyFrameRate(final);
  engine::Log(std::string("[AutoFrameRate] Device Tier: ") + TierName(tier) + ", Recommended: " +
              std::to_string(recommended) + ", Final: " + std::to_string(final) +
              ", Screen Refresh: " + std::to_string(RefreshRate()) + "Hz");
}

}  // namespace woodyard
