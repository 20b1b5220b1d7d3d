// MoneyGenerator: lays a payment on the money pile, one pooled money bundle per value.
#pragma once

#include <span>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/production/resource_database.h"
#include "game/production/stacker.h"

namespace woodyard {

class MoneyGenerator : public engine::Component {
 public:
  ResourceDataRef moneyResourceData;  // the bundle's definition
  engine::Ref<Stacker> moneyStacker;  // the money pile

  // Logs "Money Genetator <count>", then for each value in order spawns a bundle at `startPoint`
  // worth that value, holds its body and hands it to the pile. A bundle the pile refuses goes
  // back to the pool (the pile has logged why).
  void GenerateMoney(engine::Vec3 startPoint, std::span<const int> moneyValues);
};

}  // namespace woodyard
