// MovementInput: the move action polled into the move vector.
#include "game/control/movement_input.h"

#include "engine/core/time.h"

namespace woodyard {

void MovementInput::SetMoveComposite(engine::Vec2 value) {
  _moveComposite = value.ClampMagnitude(1.0f);
  _movementInputDetected = _moveComposite.Magnitude() > 0.0f;
}

void MovementInput::RaiseLockOnToggled() {
  onLockOnToggled.Invoke();
  onSprintDeactivated.Invoke();
}

void MovementInput::Read() {
  polledFrame_ = engine::Time::frameCount();
  if (!move_) return;
  SetMoveComposite(move_->ReadValue<engine::Vec2>());
}

void MovementInput::Poll() {
  if (!isActiveAndEnabled()) return;
  if (polledFrame_ == engine::Time::frameCount()) return;
  Read();
}

void MovementInput::OnEnable() {
  if (!map_) {
    map_ = std::make_unique<engine::InputActionMap>(engine::InputActionMap::DefaultPlayer());
    move_ = map_->FindAction("Move");
  }
  map_->Enable();
  // A stick held through a control switch drives the newly controlled one at once.
  Read();
}

void MovementInput::Update() {
  Poll();
}

void MovementInput::OnDisable() {
  if (map_) map_->Disable();
  _moveComposite = {};
  _movementInputDuration = 0.0f;
  _movementInputDetected = false;
  polledFrame_ = -1;
}

}  // namespace woodyard
