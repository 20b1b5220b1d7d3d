// WheelRotator: spins the tractor's wheels and raises wheel dust while it drives. The super-speed
// booster swaps the normal wheel set for the super one.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/particle_effect.h"
#include "game/control/movement_input.h"

namespace woodyard {

class WheelRotator : public engine::Component {
 public:
  engine::Ref<MovementInput> inputReader;  // the tractor's
  std::vector<engine::TransformRef> wheels;
  std::vector<engine::TransformRef> superWheels;
  engine::Vec3 rotation;  // degrees per second at speed 1, in each wheel's own axes
  float speed = 1;
  engine::Ref<engine::ParticleEffect> wheelDust;
  bool isSuperSpeedEnabled = false;

  void EnableSuperSpeed(bool enable);

  void Update() override;
};

}  // namespace woodyard
