// TractorAnimationController: the per-frame speed parameter.
#include "game/control/tractor_animation_controller.h"

namespace woodyard {

void TractorAnimationController::Update() {
  engine::Animator* target = animator.get();
  if (!target) return;
  MovementInput* input = inputReader.get();
  // This frame's stick, whichever of the two updates first.
  if (input) input->Poll();
  target->SetFloat(speedHash, input && input->_movementInputDetected ? 1.0f : 0.0f);
}

}  // namespace woodyard
