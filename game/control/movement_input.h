// MovementInput: one controllable's input. It reads the move action (the virtual stick that the
// on-screen joystick writes, and WASD) while enabled; only the controlled worker or tractor has it
// enabled, so the one stick drives whichever is in control. Disabled, it reads as released.
//
// The move vector is polled once per frame, by whichever comes first: this component's Update or
// a reader that needs this frame's value (the locomotion controller calls Poll()).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/input/input_action.h"

namespace woodyard {

class MovementInput : public engine::Component {
 public:
  // x: stick to the right, y: stick forward; length at most 1; (0, 0) when released.
  engine::Vec2 _moveComposite;
  // True while the move vector's length is greater than 0.
  bool _movementInputDetected = false;
  // Seconds the move has been held; advanced and cleared by the locomotion controller.
  float _movementInputDuration = 0.0f;

  engine::Event<> onWalkToggled;
  engine::Event<> onSprintActivated;
  engine::Event<> onSprintDeactivated;
  engine::Event<> onCrouchActivated;
  engine::Event<> onCrouchDeactivated;
  engine::Event<> onAimActivated;
  engine::Event<> onAimDeactivated;
  engine::Event<> onJumpPerformed;
  engine::Event<> onLockOnToggled;

  // Reads the move action into the move vector, at most once per frame.
  void Poll();
  // Sets the move vector (and the flag with it); the poll and tests go through here.
  void SetMoveComposite(engine::Vec2 value);
  // Lock-on toggled is always followed by sprint deactivated.
  void RaiseLockOnToggled();

  engine::InputActionMap* actionMap() const { return map_.get(); }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Read();

  std::unique_ptr<engine::InputActionMap> map_;
  engine::InputAction* move_ = nullptr;
  int64_t polledFrame_ = -1;
};

}  // namespace woodyard
