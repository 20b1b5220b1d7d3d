// Controllable: what the player can steer, the worker or the tractor. The control switch hands
// control to exactly one of them; listeners (the tractor's tools) hear it through the two events.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace woodyard {

enum class ControllableType { Player = 0, Tractor = 1 };

class Controllable : public engine::Component {
 public:
  ~Controllable() override = 0;  // abstract: only the locomotion controller is placed in scenes

  ControllableType type = ControllableType::Player;
  engine::Event<> onActivateControl;
  engine::Event<> onDeactivateControl;

  // Called only by the control switch.
  virtual void ActivateControl();
  virtual void DeactivateControl();
};

}  // namespace woodyard
