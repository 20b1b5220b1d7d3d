// HapticFeedbackManager: short vibration taps, each skipped while the player's vibration setting
// is off. The first manager created keeps its object across scene changes; later ones destroy
// their own object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace woodyard {

class HapticFeedbackManager : public engine::Component {
 public:
  static inline engine::Ref<HapticFeedbackManager> Instance;

  // The setting is read on every call, so switching vibration off takes effect at once.
  static void TapPopVibrate();
  static void TapPeekVibrate();
  static void TapNopeVibrate();
  static void VibrateForTime(int _time);
  // Not gated: a running buzz can always be stopped.
  static void CancelVibrate();

  void Awake() override;
};

}  // namespace woodyard
