// MoneyGenerator: spawning the bundles of a payment onto the money pile.
#include "game/production/money_generator.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/pool/object_pool.h"
#include "game/production/resource.h"

namespace woodyard {

void MoneyGenerator::GenerateMoney(engine::Vec3 startPoint, std::span<const int> moneyValues) {
  // Formatted on the stack: a payment is part of the running chain, which allocates nothing.
  char line[40];
  const int length = std::snprintf(line, sizeof line, "Money Genetator %zu", moneyValues.size());
  engine::Log(std::string_view(line, static_cast<size_t>(std::max(length, 0))));
  Stacker* pile = moneyStacker.get();
  if (!pile) {
    engine::LogError("MoneyGenerator " + gameObject().Path() + ": no money pile; " +
                     std::to_string(moneyValues.size()) + " bundles not laid");
    return;
  }
  for (int value : moneyValues) {
    Resource* bundle =
        SpawnResource(moneyResourceData, startPoint, engine::Quat::Identity(), nullptr);
    if (!bundle) return;  // logged by the spawn; the next ones would fail the same way
    bundle->resourceDataSO = moneyResourceData;
    bundle->value = value;
    bundle->SetPhysicsHeld(/*colliderEnabled=*/false, /*kinematic=*/true);
    // A refused bundle would otherwise lie at the truck for good, in no store and never saved.
    if (!pile->CanAddItem(bundle)) {
      engine::Pool::Despawn(bundle->gameObject());
      continue;
    }
    pile->TryAddItem(bundle);
  }
}

}  // namespace woodyard
