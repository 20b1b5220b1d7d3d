// TaskEventsDebugger: its keys and methods, through the manager's hooks.
#include "game/progression/task_events_debugger.h"

#include <algorithm>

#include "engine/input/input.h"
#include "game/progression/task_manager.h"

namespace woodyard {

// Turns key presses into task progress by calling the manager's hooks. Without a manager each
// press does nothing.
void TaskEventsDebugger::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) EarnCoins(1);
  if (engine::Input::GetKeyDown(engine::KeyCode::Alpha2)) ChopTrees(1);
  if (engine::Input::GetKeyDown(engine::KeyCode::Alpha3)) UnlockArea(1);
}

void TaskEventsDebugger::EarnCoins(int amount) {
  // A negative amount goes on as 0, which TaskManager::AddProgress ignores: EarnCoins(-5) neither
  // lowers a count nor causes a save.
  if (TaskManager* tasks = taskManager.get()) tasks->OnEarnCash(std::max(amount, 0));
}

void TaskEventsDebugger::ChopTrees(int amount) {
  if (TaskManager* tasks = taskManager.get()) tasks->OnChopTree(std::max(amount, 0));
}

void TaskEventsDebugger::UnlockArea(int /*amount*/) {
  if (TaskManager* tasks = taskManager.get()) tasks->OnUnlockArea();
}

}  // namespace woodyard
