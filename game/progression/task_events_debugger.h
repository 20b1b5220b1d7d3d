// TaskEventsDebugger: a development aid that feeds the task list by hand. Keys 1, 2 and 3 add one
// to the cash, tree and area tasks; the methods can be bound to debug buttons.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace woodyard {

class TaskManager;

class TaskEventsDebugger : public engine::Component {
 public:
  engine::Ref<TaskManager> taskManager;

  void Update() override;

  void EarnCoins(int amount);
  void ChopTrees(int amount);
  void UnlockArea(int amount);  // always one area
};

}  // namespace woodyard
