// LimbSwing: swings a figure's arms and legs about their local x axis with the walking speed an
// Animator float carries (the stand-in for a walk cycle): legs opposite each other, each arm
// opposite its leg. The swing grows with speed up to `maxAngle` and eases back to rest when the
// figure stops. The limbs are pivot objects at the shoulders and hips.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {

class LimbSwing : public Component {
 public:
  Ref<Animator> animator;
  std::string speedParameter = "MoveSpeed";
  Ref<GameObject> leftArm;
  Ref<GameObject> rightArm;
  Ref<GameObject> leftLeg;
  Ref<GameObject> rightLeg;
  float strideLength = 1.4f;      // metres per full cycle
  float degreesPerSpeed = 12.0f;  // swing amplitude per metre per second
  float maxAngle = 40.0f;

  // Current amplitude in degrees, for tests.
  float amplitude() const { return amplitude_; }

  void LateUpdate() override;

 private:
  float phase_ = 0;  // radians
  float amplitude_ = 0;
  int speedId_ = 0;
  std::string hashedName_;
};

}  // namespace engine
