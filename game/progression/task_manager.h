// TaskManager: the HUD's task list. A batch of tasks is drawn at random from the task database;
// gameplay reports progress through the hooks below; a task whose count is reached can be
// collected for its XP, and collecting the last shown task draws a new batch. The records and the
// batch are global (no region prefix): "TASKS_PROGRESS_V1" and "TASKS_ACTIVE_V1", both written
// together at once after every change (Save), so every region shows the same list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/progression/task_data.h"

namespace woodyard {

class TaskItemUi;

class TaskManager : public engine::Component {
 public:
  static constexpr const char* SAVE_KEY_PROGRESS = "TASKS_PROGRESS_V1";
  static constexpr const char* SAVE_KEY_ACTIVE = "TASKS_ACTIVE_V1";

  static inline engine::Ref<TaskManager> instance;

  engine::AssetRef<TaskDatabase> taskDatabase;
  int tasksToSpawn = 3;
  engine::TransformRef listParent;
  engine::TemplateRef taskItemUiPrefab;

  // Every record known, claimed ones included, in the order they were first stored; a record
  // that is stored again keeps its place.
  std::vector<TaskProgress> _progressById;
  std::vector<std::string> _activeTaskIds;
  std::vector<engine::Ref<TaskItemUi>> taskItemsInProgress;

  // Progress hooks; each clamps a negative amount to 0 and adds it to the shown tasks of its type.
  // Virtual so that a recording stand-in can take the manager's place.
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

  // The collect action of every row.
  void TryCollectReward(TaskItemUi* item);

  // Null when the id has no record.
  TaskProgress* FindProgress(std::string_view id);
  // The first definition with that id; empty when none.
  TaskDataRef FindDefinition(std::string_view id) const;

  // The task list needs no region prefix, so it loads in the creation step.
  void Awake() override;

 private:
  void Load();
  // Drops active ids that no definition has any more (the database changed since they were
  // drawn); kept as they are when the database holds nothing usable, so a missing asset does
  // not wipe a saved batch.
  void DropUndefinedActiveIds();
  void DrawBatch(int count);
  void BuildRows();
  void AddProgress(TaskType type, int delta);
  void StoreProgress(const TaskProgress& record);
  bool HasUsableDefinitions() const;
  // Where both keys are written; one place, so the frame commit can take it over.
  void Save();
};

}  // namespace woodyard
