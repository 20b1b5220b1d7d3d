// PlayerFootsteps: starts the loop when walking begins and stops it when it ends.
#include "game/control/player_footsteps.h"

#include "game/control/movement_input.h"
#include "game/control/player_controller.h"

namespace woodyard {

void PlayerFootsteps::Update() {
  MovementInput* input = inputReader.get();
  PlayerController* controller = playerController.get();
  // This frame's stick, whichever of the two updates first.
  if (input) input->Poll();
  const bool walking =
      input && controller && input->_movementInputDetected && controller->_walkSpeed > 0.1f;
  if (walking) {
    if (isMoving) return;
    isMoving = true;
    if (engine::AudioSource* sound = footStepSound.get()) {
      sound->loop = true;
      sound->Play();
    }
    return;
  }
  if (!isMoving) return;
  isMoving = false;
  if (engine::AudioSource* sound = footStepSound.get()) sound->Stop();
}

}  // namespace woodyard
