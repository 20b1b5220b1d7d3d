// AutoFrameRateManager: picks the target frame rate once per start from the device's system
// memory (four tiers), limited to the display's refresh rate, with vertical sync off; on the two
// upper tiers it also stores shadows on and 60 fps in the player's settings, but only when the
// player has no stored choice yet. A designer-set manualTargetFrameRate above 0 replaces the
// tiers and leaves the settings alone. The object survives scene changes.
#pragma once

#include "engine/core/component.h"

namespace woodyard {

class AutoFrameRateManager : public engine::Component {
 public:
  enum class DeviceTier { LowEnd = 0, MidRange = 1, HighEnd = 2, Ultra = 3 };
  static const char* TierName(DeviceTier tier);

  int manualTargetFrameRate = 0;

  static void ApplyFrameRate(int fps);
  // The smaller of desiredFps and the display's refresh rate in whole Hz; a refresh rate that is
  // unknown (0 or less) limits nothing.
  static int ClampToRefreshRate(int desiredFps);
  static DeviceTier GetDeviceTier();
  static DeviceTier TierForMemory(int systemMemoryMb);
  static int GetFrameRateForTier(DeviceTier tier);
  static int RefreshRate();

  void Awake() override;
  void Start() override;
};

}  // namespace woodyard
