// TaskManager: where gameplay reports task progress. The task list itself (its tasks, progress
// records and rewards) is not here yet: until it is, every hook accepts its report and drops it,
// so callers can report from today on through `instance`.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace woodyard {

enum class TaskType {
  EarnCash = 0,
  ChopTrees = 1,
  UnlockArea = 2,
  VacuumWood = 3,
  SellWood = 4,
  BreakStone = 5,
  ChopGreenTree = 6,
  ChopPinkTree = 7,
  ChopYellowTree = 8,
  ChopWhiteTree = 9,
  UpgradePlayer = 10,
  UpgradeTractor = 11,
  UpgradeAssistant = 12,
  UpgradeConverter = 13,
};

class TaskManager : public engine::Component {
 public:
  static inline engine::Ref<TaskManager> instance;

  // Progress hooks; each adds its count to the shown tasks of its type. Virtual so that a
  // recording stand-in can take the manager's place.
  virtual void OnEarnCash(int amount);
  virtual void OnChopTree(int trees);
  virtual void OnBreakStone(int stones);
  virtual void OnChopGreenTree(int trees);
  virtual void OnChopPinkTree(int trees);
  virtual void OnChopYellowTree(int trees);
  virtual void OnChopWhiteTree(int trees);
  virtual void OnVacuumWood(int woods);
  virtual void OnSellWood(int woods);
  virtual void OnUnlockArea();
  virtual void OnUpgradePlayer(int level);
  virtual void OnUpgradeTractor(int level);
  virtual void OnUpgradeAssistant(int level);
  virtual void OnUpgradeConverter(int level);

  void Awake() override;
};

}  // namespace woodyard
