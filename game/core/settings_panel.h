// SettingsPanel's settings store: the player's six settings as static properties over the
// preferences store, so any component can read a setting without a settings screen. The store
// keeps nothing itself; every read goes to the preferences, so a value written anywhere is seen
// by the next read. The settings screen itself (its buttons and markers) extends this class.
#pragma once

#include "engine/core/event.h"
#include "game/ui/ui_panel.h"

namespace woodyard {

// Index into the virtual camera's field-of-view table.
enum class CameraFOV { High = 0, Med = 1, Low = 2 };

class SettingsPanel : public UiPanel {
 public:
  // Preferences keys. CameraVal's key says "High" but holds one of three values.
  static constexpr const char* kSfxKey = "IsSfxOn";
  static constexpr const char* kMusicKey = "IsMusicOn";
  static constexpr const char* kVibrationKey = "IsVibrationOn";
  static constexpr const char* kShadowsKey = "AreShadowsOn";
  static constexpr const char* kTargetFpsKey = "TargetFps";
  static constexpr const char* kCameraKey = "IsCameraHigh";

  // A bool reads as true only when the stored integer is exactly 1; it is written as 1 or 0.
  static bool IsSfxOn();
  static void SetIsSfxOn(bool value);
  static bool IsMusicOn();
  static void SetIsMusicOn(bool value);
  static bool IsVibrationOn();
  static void SetIsVibrationOn(bool value);
  static bool AreShadowsOn();
  static void SetAreShadowsOn(bool value);
  static int TargetFps();
  static void SetTargetFps(int value);
  static CameraFOV CameraVal();
  // Writes the enum's integer, then raises OnCameraValChange.
  static void SetCameraVal(CameraFOV value);

  // Raised by SetCameraVal and by the settings screen's start; the virtual camera listens.
  static inline engine::Event<> OnCameraValChange;
};

}  // namespace woodyard
