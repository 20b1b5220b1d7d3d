// TaskManager: the progress hooks. They take the report and drop it until the task list that
// counts them lives here.
#include "game/progression/task_manager.h"

namespace woodyard {

void TaskManager::Awake() {
  instance = this;
}

void TaskManager::OnEarnCash(int /*amount*/) {}
void TaskManager::OnChopTree(int /*trees*/) {}
void TaskManager::OnBreakStone(int /*stones*/) {}
void TaskManager::OnChopGreenTree(int /*trees*/) {}
void TaskManager::OnChopPinkTree(int /*trees*/) {}
void TaskManager::OnChopYellowTree(int /*trees*/) {}
void TaskManager::OnChopWhiteTree(int /*trees*/) {}
void TaskManager::OnVacuumWood(int /*woods*/) {}
void TaskManager::OnSellWood(int /*woods*/) {}
void TaskManager::OnUnlockArea() {}
void TaskManager::OnUpgradePlayer(int /*level*/) {}
void TaskManager::OnUpgradeTractor(int /*level*/) {}
void TaskManager::OnUpgradeAssistant(int /*level*/) {}
void TaskManager::OnUpgradeConverter(int /*level*/) {}

}  // namespace woodyard
