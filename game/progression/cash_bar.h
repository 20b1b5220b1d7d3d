// CashBar: the cash counter on the HUD. It refreshes 0.1 s of real time after it starts (the
// amount is loaded without an event) and on every change while it is enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace woodyard {

class CashBar : public engine::Component {
 public:
  static constexpr float kFirstRefreshDelay = 0.1f;

  engine::Ref<engine::Text> cashText;

  // The amount in plain decimal digits, with a minus sign when negative.
  void UpdateText();

  void Start() override;
  // A bar enabled again after a disable subscribes again and catches up (its start step does not
  // run twice).
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe();
};

}  // namespace woodyard
