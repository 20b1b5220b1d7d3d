// ProgressTriggerPad: a pad whose image fills over fillDuration seconds of game time while the
// worker stands on it, then fires OnComplete and resets. It fires at most once per entry; leaving
// early resets it.
#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/production/trigger_pad.h"

namespace woodyard {

class ProgressTriggerPad : public TriggerPad {
 public:
  static constexpr float kFullTolerance = 1e-5f;

  engine::Ref<engine::Image> filler;
  float fillDuration = 0;
  engine::WiredEvent<> OnComplete;
  float progress = 0;  // 0 to 1

  void OnStay(engine::Collider& other) override;
  void OnExit(engine::Collider& other) override;

  void OnEnable() override;

 private:
  void SetFill(float amount);
  bool durationWarned_ = false;
};

}  // namespace woodyard
