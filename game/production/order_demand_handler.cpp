// OrderDemandHandler: the order formula and the completed-order count in the preferences store.
#include "game/production/order_demand_handler.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/storage/preferences.h"

namespace woodyard {

int OrderDemandHandler::orderNumber() const {
  const int stored = engine::Preferences::GetInt(orderNumberSaveId, 0);
  if (stored < 0) {
    engine::LogWarning("OrderDemandHandler " + gameObject().Path() + ": stored order count " +
                       std::to_string(stored) + " under '" + orderNumberSaveId +
                       "' is negative; counting from 0");
    return 0;
  }
  return stored;
}

int OrderDemandHandler::GetCurrentOrderAmount() const {
  // In 64 bits: a long-running counter times the increment must not wrap into a tiny order.
  const int64_t grown =
      static_cast<int64_t>(firstOrder) + static_cast<int64_t>(orderNumber()) * orderIncrement;
  int64_t amount = std::min<int64_t>(grown, maxOrderAmount);
  amount =
      std::clamp<int64_t>(amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  // An empty order would be full at once: the truck would pay nothing, leave and count a sale,
  // over and over.
  if (amount < 1) {
    engine::LogWarning("OrderDemandHandler " + gameObject().Path() + ": order of " +
                       std::to_string(amount) + " items raised to 1");
    return 1;
  }
  return static_cast<int>(amount);
}

void OrderDemandHandler::OrderCompleted() {
  const int current = orderNumber();
  if (current == std::numeric_limits<int>::max()) return;
  // Each write commits at once, so the larger order survives a kill right after the sale.
  engine::Preferences::SetInt(orderNumberSaveId, current + 1);
}

void OrderDemandHandler::RaiseOrderNumberTo(int value) {
  if (value <= orderNumber()) return;
  engine::Preferences::SetInt(orderNumberSaveId, value);
}

}  // namespace woodyard
