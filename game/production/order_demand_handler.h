// OrderDemandHandler: a truck's order size and its count of completed orders. The count lives in
// the preferences store under `orderNumberSaveId` (no region prefix: trucks that count apart need
// different ids) and is written to disk at once after every sale.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace woodyard {

class OrderDemandHandler : public engine::Component {
 public:
  static constexpr const char* kDefaultOrderNumberSaveId = "OrderNumber";

  // ---- designer values ----
  int firstOrder = 0;
  int orderIncrement = 0;
  int maxOrderAmount = 0;
  std::string orderNumberSaveId = kDefaultOrderNumberSaveId;

  // Completed orders, read from the preferences store (default 0). A negative stored count reads
  // as 0, with a log line.
  int orderNumber() const;
  // min(firstOrder + orderNumber * orderIncrement, maxOrderAmount), never below one item.
  int GetCurrentOrderAmount() const;
  // orderNumber += 1, written at once.
  void OrderCompleted();
  // Raises the stored count to `value` when it is behind; a sale whose count write was lost on
  // the way is finished this way. Never lowers it.
  void RaiseOrderNumberTo(int value);
};

}  // namespace woodyard
