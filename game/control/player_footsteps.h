// PlayerFootsteps: loops the worker's footstep sound while its stick is held.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace woodyard {

class MovementInput;
class PlayerController;

class PlayerFootsteps : public engine::Component {
 public:
  engine::Ref<MovementInput> inputReader;
  engine::Ref<engine::AudioSource> footStepSound;
  engine::Ref<PlayerController> playerController;
  bool isMoving = false;

  void Update() override;
};

}  // namespace woodyard
