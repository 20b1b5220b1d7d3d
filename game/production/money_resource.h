// MoneyResource: a money bundle. When collected it jumps away and, on landing, pays its value into
// cash and goes back to the pool.
#pragma once

#include "game/production/resource.h"

namespace woodyard {

class MoneyResource : public Resource {
 public:
  static constexpr float kJumpRise = 4.0f;
  static constexpr float kJumpSpread = 2.0f;  // radius of the random offset around the rise
  static constexpr float kJumpPower = 3.0f;
  static constexpr float kJumpDuration = 1.5f;

  void AnimateAndGiveCash();
};

}  // namespace woodyard
