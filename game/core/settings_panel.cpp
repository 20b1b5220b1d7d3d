// SettingsPanel: the store over the preferences, and the screen's buttons, markers and start.
#include "game/core/settings_panel.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/device/url_opener.h"
#include "engine/render/light.h"
#include "engine/storage/preferences.h"
#include "engine/tween/tweens.h"
#include "game/core/sound_manager.h"
#include "services/ads/ads_manager.h"
#include "services/ads/tova_remote_config.h"

namespace woodyard {
namespace {

using engine::Preferences;

// Listeners belong to the objects of one process.
const int kReset = engine::ProcessReset::Register("SettingsPanel",
                                                  [] { SettingsPanel::OnCameraValChange.Clear(); });

bool ReadBool(const char* key, int defaultValue) {
  // The default is the stored integer, not a bool: passing 1 makes a setting that was never
  // written read as on, and 0 makes it read as off.
  return Preferences::GetInt(key, defaultValue) == 1;
}
void WriteBool(const char* key, bool value) {
  Preferences::SetInt(key, value ? 1 : 0);
}

void Show(const engine::Ref<engine::GameObject>& marker, bool shown) {
  if (engine::GameObject* object = marker.get()) object->SetActive(shown);
}

}  // namespace

bool SettingsPanel::IsSfxOn() {
  return ReadBool(kSfxKey, 1);
}
void SettingsPanel::SetIsSfxOn(bool value) {
  WriteBool(kSfxKey, value);
}
bool SettingsPanel::IsMusicOn() {
  return ReadBool(kMusicKey, 1);
}
void SettingsPanel::SetIsMusicOn(bool value) {
  WriteBool(kMusicKey, value);
}
bool SettingsPanel::IsVibrationOn() {
  return ReadBool(kVibrationKey, 1);
}
void SettingsPanel::SetIsVibrationOn(bool value) {
  WriteBool(kVibrationKey, value);
}
bool SettingsPanel::AreShadowsOn() {
  // Unlike sound, music and vibration, shadows stay off until the player turns them on.
  return ReadBool(kShadowsKey, 0);
}
void SettingsPanel::SetAreShadowsOn(bool value) {
  WriteBool(kShadowsKey, value);
}
int SettingsPanel::TargetFps() {
  // The value comes back as stored, without bounds. ApplyFps limits only what reaches the
  // application.
  return Preferences::GetInt(kTargetFpsKey, 60);
}
void SettingsPanel::SetTargetFps(int value) {
  Preferences::SetInt(kTargetFpsKey, value);
}

CameraFOV SettingsPanel::CameraVal() {
  return static_cast<CameraFOV>(Preferences::GetInt(kCameraKey, static_cast<int>(CameraFOV::Med)));
}

void SettingsPanel::SetCameraVal(CameraFOV value) {
  // The write comes before the event, so a listener that reads CameraVal while handling it gets
  // the new value. The event is raised even when the value has not changed.
  Preferences::SetInt(kCameraKey, static_cast<int>(value));
  OnCameraValChange.Invoke();
}

// ---- the settings screen ----

void SettingsPanel::Start() {
  ApplySettings();
  UpdateUI();
}

// Pushes the stored values into the mixer, the light and the frame pacer. The camera has no apply
// method here: raising its event makes the listeners read the setting themselves.
void SettingsPanel::ApplySettings() {
  SoundManager::SetSfx(IsSfxOn());
  SoundManager::SetMusic(IsMusicOn());
  ApplyShadows(AreShadowsOn());
  ApplyFps(TargetFps());
  // Late, so every virtual camera of the scene has started and listens; on real time, so a
  // scene that starts paused still gets its lens.
  engine::Tweens::DelayedCall(
      kCameraEventDelay,
      [] {
        if (!OnCameraValChange.Empty()) OnCameraValChange.Invoke();
      },
      true)
      .SetLink(*this);
}

void SettingsPanel::ApplyShadows(bool on) {
  // A panel without a light still stores the shadow setting, but changes nothing in the scene.
  if (engine::Light* light = directionalLight.get()) {
    light->shadows = on ? engine::LightShadows::Hard : engine::LightShadows::None;
  }
}

int SettingsPanel::AppliedFps(int stored) {
  // A stored 0 becomes 15, 500 becomes 240, and 60 stays as it is.
  return std::clamp(stored, kMinAppliedFps, kMaxAppliedFps);
}

void SettingsPanel::ApplyFps(int fps) {
  const int applied = AppliedFps(fps);
  // Only the applied rate is corrected. The stored one is left alone, so the warning comes back
  // each time it is applied.
  if (applied != fps) {
    engine::LogWarning("SettingsPanel: stored frame rate " + std::to_string(fps) +
                       " is out of range; applying " + std::to_string(applied));
  }
  engine::Application::SetTargetFrameRate(applied);
}

// The setting is written first because UpdateUI takes no arguments and reads it back from the
// preferences. The other switch buttons keep the same order.
void SettingsPanel::SfxButton(bool enable) {
  SetIsSfxOn(enable);
  SoundManager::SetSfx(enable);
  UpdateUI();
}

void SettingsPanel::MusicButton(bool enable) {
  SetIsMusicOn(enable);
  SoundManager::SetMusic(enable);
  UpdateUI();
}

void SettingsPanel::VibrationButton(bool enable) {
  // Nothing to apply: every vibration tests the setting when it happens.
  SetIsVibrationOn(enable);
  UpdateUI();
}

void SettingsPanel::ShadowsButton(bool enable) {
  SetAreShadowsOn(enable);
  ApplyShadows(enable);
  UpdateUI();
}

// The raw rate is stored and the bounded one applied: 300 is saved as 300 but runs at 240, and
// neither frame-rate marker is shown.
void SettingsPanel::FpsButton(int fps) {
  SetTargetFps(fps);
  ApplyFps(fps);
  UpdateUI();
}

void SettingsPanel::CameraHeightButton(int val) {
  // The scene passes the enum's integer: 0 for High, 1 for Med, 2 for Low. No apply step follows,
  // since SetCameraVal raises the event that the cameras act on.
  SetCameraVal(static_cast<CameraFOV>(val));
  UpdateUI();
}

void SettingsPanel::PrivacyPolicyButton() {
  engine::UrlOpener::OpenURL(privacyPolicyLink);
}

// Redraws every marker from the preferences, so it is also right after a setting was changed
// outside this screen. Each on and off pair gets opposite states, so one of the two is shown.
void SettingsPanel::UpdateUI() {
  const bool sfx = IsSfxOn();
  Show(sfxOnButton, sfx);
  Show(sfxOffButton, !sfx);
  const bool music = IsMusicOn();
  Show(musicOnButton, music);
  Show(musicOffButton, !music);
  const bool vibration = IsVibrationOn();
  Show(vibrationOnButton, vibration);
  Show(vibrationOffButton, !vibration);
  const bool shadows = AreShadowsOn();
  Show(shadowsOnButton, shadows);
  Show(shadowsOffButton, !shadows);
  const int fps = TargetFps();
  // The markers compare the stored rate exactly: at 45 both are hidden.
  Show(fps30Button, fps == 30);
  Show(fps60Button, fps == 60);
  const CameraFOV camera = CameraVal();
  Show(cameraHighButton, camera == CameraFOV::High);
  Show(cameraMedButton, camera == CameraFOV::Med);
  Show(cameraLowButton, camera == CameraFOV::Low);
}

void SettingsPanel::ClosePanel() {
  UiPanel::ClosePanel();
  if (TovaRemoteConfig::Intr_sting_clos) AdsManager::ShowInterstitilAd(kClosePlacement, false);
}

}  // namespace woodyard
