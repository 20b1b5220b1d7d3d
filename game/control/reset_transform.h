// ResetTransform: snaps its own object onto a target (the worker beside the tractor, the tractor
// back to its parking place).
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace woodyard {

class ResetTransform : public engine::Component {
 public:
  engine::TransformRef target;

  // Position and rotation in one operation, so the mover is teleported once.
  void TransformReset();
};

}  // namespace woodyard
