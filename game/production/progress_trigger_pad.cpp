// ProgressTriggerPad: the fill while occupied, the firing at full and the reset.
#include "game/production/progress_trigger_pad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace woodyard {

void ProgressTriggerPad::OnEnable() {
  SetFill(0);
  progress = 0;
}

void ProgressTriggerPad::OnStay(engine::Collider& other) {
  OnStayEvent.Invoke();
  float step = 1;
  if (fillDuration > 0 && std::isfinite(fillDuration)) {
    step = std::clamp(engine::Time::deltaTime() / fillDuration, 0.0f, 1.0f);
  } else if (!durationWarned_) {
    // Without a usable duration there is nothing to divide by; the pad fills at once.
    durationWarned_ = true;
    engine::LogWarning("ProgressTriggerPad " + gameObject().Path() + ": fill duration " +
                       std::to_string(fillDuration) + " is not positive; filling at once");
  }
  progress = std::min(progress + step, 1.0f);
  // Sixty steps of 1/60 add up to a hair under 1; that still counts as full.
  if (progress >= 1 - kFullTolerance) progress = 1;
  SetFill(progress);
  if (progress >= 1) {
    OnExit(other);
    OnComplete.Invoke();
    SetFill(0);
  }
}

void ProgressTriggerPad::OnExit(engine::Collider& other) {
  TriggerPad::OnExit(other);
  progress = 0;
  SetFill(0);
}

void ProgressTriggerPad::SetFill(float amount) {
  if (engine::Image* image = filler.get()) image->SetFillAmount(amount);
}

}  // namespace woodyard
