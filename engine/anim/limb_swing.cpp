// LimbSwing: speed-driven arm and leg swing.
#include "engine/anim/limb_swing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine {
namespace {

void Swing(const Ref<GameObject>& limb, float degrees) {
  if (limb) limb->transform().SetLocalEulerAngles({degrees, 0, 0});
}

}  // namespace

void LimbSwing::LateUpdate() {
  const float dt = Time::deltaTime();
  float speed = 0;
  if (Animator* a = animator.get()) {
    if (hashedName_ != speedParameter) {  // hashed once per name, not per frame
      hashedName_ = speedParameter;
      speedId_ = Animator::StringToHash(speedParameter);
    }
    speed = std::fabs(a->GetFloat(speedId_));
  }
  const float target = std::min(maxAngle, speed * degreesPerSpeed);
  // Eases towards the target in about a tenth of a second, so starting and stopping read.
  amplitude_ += (target - amplitude_) * std::min(1.0f, dt * 10.0f);
  if (strideLength > 0) phase_ += dt * speed / strideLength * 2.0f * kPi;
  if (phase_ > 2.0f * kPi) phase_ = std::fmod(phase_, 2.0f * kPi);
  if (amplitude_ < 0.5f && target == 0) phase_ = 0;  // at rest the limbs hang straight
  const float swing = std::sin(phase_) * amplitude_;
  Swing(leftLeg, swing);
  Swing(rightLeg, -swing);
  Swing(leftArm, -swing);
  Swing(rightArm, swing);
}

}  // namespace engine
