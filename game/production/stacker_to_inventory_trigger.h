// StackerToInventoryTrigger: the pick-up pad. While the carrier stands on it, one placed item of
// the stacker per interval moves onto the carrier's back, as long as there is room. Any type goes.
#pragma once

#include "engine/core/ref.h"
#include "game/production/stacker.h"
#include "game/production/trigger_pad.h"

namespace woodyard {

class StackerToInventoryTrigger : public TriggerPad {
 public:
  engine::Ref<Stacker> stacker;
  float interval = 0.2f;
  float timer = 0;  // kept while nobody stands on the pad

  void OnStay(engine::Collider& other) override;
};

}  // namespace woodyard
