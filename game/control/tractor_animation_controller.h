// TractorAnimationController: the tractor's animator float "Speed", 1 while it drives, else 0.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/control/movement_input.h"

namespace woodyard {

class TractorAnimationController : public engine::Component {
 public:
  static constexpr const char* kSpeedParameter = "Speed";

  engine::Ref<MovementInput> inputReader;  // the tractor's
  engine::Ref<engine::Animator> animator;
  const int speedHash = engine::Animator::StringToHash(kSpeedParameter);

  void Update() override;
};

}  // namespace woodyard
