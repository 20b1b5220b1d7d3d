// HapticFeedbackManager: gated taps over the device vibration service.
#include "game/core/haptic_feedback_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/device/vibration.h"
#include "game/core/settings_panel.h"

namespace woodyard {

void HapticFeedbackManager::Awake() {
  // A later manager destroys its whole game object and returns before touching Instance, so the
  // first one stays registered. Once that object is gone the handle tests false, and the next
  // manager takes its place.
  if (Instance && Instance.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
  // The service outlives any one manager, so a replacement manager skips a second Init.
  if (!engine::Vibration::initialized()) engine::Vibration::Init();
  engine::DontDestroyOnLoad(&gameObject());
}

void HapticFeedbackManager::TapPopVibrate() {
  if (SettingsPanel::IsVibrationOn()) engine::Vibration::VibratePop();
}

void HapticFeedbackManager::TapPeekVibrate() {
  if (SettingsPanel::IsVibrationOn()) engine::Vibration::VibratePeek();
}

void HapticFeedbackManager::TapNopeVibrate() {
  if (SettingsPanel::IsVibrationOn()) engine::Vibration::VibrateNope();
}

void HapticFeedbackManager::VibrateForTime(int _time) {
  if (SettingsPanel::IsVibrationOn()) engine::Vibration::Vibrate(_time);
}

void HapticFeedbackManager::CancelVibrate() {
  engine::Vibration::Cancel();
}

}  // namespace woodyard
