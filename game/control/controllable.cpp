// Controllable: the base versions only tell the listeners.
#include "game/control/controllable.h"

namespace woodyard {

Controllable::~Controllable() = default;

void Controllable::ActivateControl() {
  if (!onActivateControl.Empty()) onActivateControl.Invoke();
}

void Controllable::DeactivateControl() {
  if (!onDeactivateControl.Empty()) onDeactivateControl.Invoke();
}

}  // namespace woodyard
