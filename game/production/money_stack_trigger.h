// MoneyStackTrigger: the money pad. Each entry of the carrier collects the whole pile at once;
// money that arrives while he stays waits for his next entry.
#pragma once

#include "engine/core/ref.h"
#include "game/production/stacker.h"
#include "game/production/trigger_pad.h"

namespace woodyard {

class MoneyStackTrigger : public TriggerPad {
 public:
  engine::Ref<Stacker> moneyStack;

  void OnEnter(engine::Collider& other) override;
};

}  // namespace woodyard
