// SettingsPanel: the player's six settings and the settings screen.
//
// The settings are static properties over the preferences store, so any component can read one
// without a settings screen. The store keeps nothing itself; every read goes to the preferences,
// so a value written anywhere (the frame-rate manager too) is seen by the next read.
//
// The screen is a panel whose buttons each change one setting, apply it at once (mixer levels,
// the sun's shadows, the frame rate, the camera's field of view) and redraw the on and off
// markers. Its start step applies every stored setting to the scene in that order, the camera
// last, 0.2 s of real time later; closing it may show an interstitial.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/ui/ui_panel.h"

namespace engine {
class Light;
}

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

  // ---- the settings screen ----
  static constexpr const char* kClosePlacement = "Intr_sting_clos";
  static constexpr float kCameraEventDelay = 0.2f;  // real time after the start step
  // A stored frame rate outside these is applied as the nearer bound: the pacer cannot run at
  // zero or below, and a typing slip in a hand-edited store must not spin the loop unpaced.
  static constexpr int kMinAppliedFps = 15;
  static constexpr int kMaxAppliedFps = 240;

  std::string privacyPolicyLink;
  // Markers; any may be empty and is then skipped.
  engine::Ref<engine::GameObject> sfxOnButton, sfxOffButton;
  engine::Ref<engine::GameObject> musicOnButton, musicOffButton;
  engine::Ref<engine::GameObject> vibrationOnButton, vibrationOffButton;
  engine::Ref<engine::GameObject> shadowsOnButton, shadowsOffButton;
  engine::Ref<engine::GameObject> fps30Button, fps60Button;
  engine::Ref<engine::GameObject> cameraHighButton, cameraMedButton, cameraLowButton;
  engine::Ref<engine::Light> directionalLight;  // the sun, whose shadows the setting switches

  // Button operations, bound in the scene; each but the privacy link ends with UpdateUI.
  void SfxButton(bool enable);
  void MusicButton(bool enable);
  void VibrationButton(bool enable);
  void ShadowsButton(bool enable);
  void FpsButton(int fps);
  void CameraHeightButton(int val);
  void PrivacyPolicyButton();

  void UpdateUI();
  // The base close first, then the interstitial while its remote switch is on.
  void ClosePanel() override;

  // The frame rate the application gets for a stored one: within the bounds above.
  static int AppliedFps(int stored);

  void Start() override;

 private:
  void ApplySettings();
  void ApplyShadows(bool on);
  static void ApplyFps(int fps);
};

}  // namespace woodyard
