// Settings store over the preferences.
#include "game/core/settings_panel.h"

#include "engine/core/process_reset.h"
#include "engine/storage/preferences.h"

namespace woodyard {
namespace {

using engine::Preferences;

// Listeners belong to the objects of one process.
const int kReset = engine::ProcessReset::Register("SettingsPanel",
                                                  [] { SettingsPanel::OnCameraValChange.Clear(); });

bool ReadBool(const char* key, int defaultValue) {
  return Preferences::GetInt(key, defaultValue) == 1;
}
void WriteBool(const char* key, bool value) {
  Preferences::SetInt(key, value ? 1 : 0);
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
  return ReadBool(kShadowsKey, 0);
}
void SettingsPanel::SetAreShadowsOn(bool value) {
  WriteBool(kShadowsKey, value);
}
int SettingsPanel::TargetFps() {
  return Preferences::GetInt(kTargetFpsKey, 60);
}
void SettingsPanel::SetTargetFps(int value) {
  Preferences::SetInt(kTargetFpsKey, value);
}

CameraFOV SettingsPanel::CameraVal() {
  return static_cast<CameraFOV>(Preferences::GetInt(kCameraKey, static_cast<int>(CameraFOV::Med)));
}

void SettingsPanel::SetCameraVal(CameraFOV value) {
  Preferences::SetInt(kCameraKey, static_cast<int>(value));
  OnCameraValChange.Invoke();
}

}  // namespace woodyard
