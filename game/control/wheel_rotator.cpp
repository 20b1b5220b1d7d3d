// WheelRotator: the per-frame spin and the wheel-set swap.
#include "game/control/wheel_rotator.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace woodyard {

// The flag and the visible set must change together: Update spins only the set the flag selects,
// so a mismatch would turn hidden wheels.
void WheelRotator::EnableSuperSpeed(bool enable) {
  isSuperSpeedEnabled = enable;
  for (const auto& wheel : wheels) {
    if (engine::GameObject* o = wheel.gameObject()) o->SetActive(!enable);
  }
  for (const auto& wheel : superWheels) {
    if (engine::GameObject* o = wheel.gameObject()) o->SetActive(enable);
  }
}

void WheelRotator::Update() {
  MovementInput* input = inputReader.get();
  engine::ParticleEffect* dust = wheelDust.get();
  // This frame's stick, whichever of the two updates first.
  if (input) input->Poll();
  if (!input || !input->_movementInputDetected) {
    if (dust) dust->Stop();
    return;
  }
  if (dust) dust->Play();
  // Scaled by frame time so the spin does not depend on the frame rate: 90 degrees per second at
  // speed 2 over 0.02 s turns 3.6 degrees.
  const engine::Vec3 step = rotation * (speed * engine::Time::deltaTime());
  for (const auto& wheel : isSuperSpeedEnabled ? superWheels : wheels) {
    if (engine::Transform* t = wheel.get()) t->Rotate(step);
  }
}

}  // namespace woodyard
