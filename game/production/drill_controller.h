// DrillController: the tractor's drill, the saw's behaviour with its own scene values (models,
// allowed unit kinds, layers and strength). Its super switch exists, but nothing turns it on.
#pragma once

#include "game/production/saw_blade_controller.h"

namespace woodyard {

class DrillController : public SawBladeController {
 public:
  void SetDrillDamage(float value) { strength = value; }
};

}  // namespace woodyard
