// Task definitions and progress records: TaskType, the authored TaskData and TaskDatabase, and the
// saved TaskProgress. A task's id is its type's name and its count ("ChopTrees:5"), so two
// definitions of the same type and count share one progress record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_ref.h"
#include "engine/storage/save_file.h"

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

// The member name; "" for a value outside the enum.
std::string_view TaskTypeName(TaskType type);

struct TaskData {
  TaskType type = TaskType::EarnCash;
  std::string statement;
  int maxCount = 1;
  std::string icon;  // sprite name, may be empty
  int rewardAmount = 10;

  std::string GetId() const;
};

using TaskDataRef = engine::AssetRef<TaskData>;

// Entries that are null or fail to load are empty refs and are skipped by every reader.
struct TaskDatabase {
  std::vector<TaskDataRef> tasks;
};

struct TaskProgress {
  static constexpr const char* kSaveTypeName = "TaskProgress";

  std::string id;
  TaskType type = TaskType::EarnCash;
  int target = 0;  // the definition's count when the record was made; stored, never read
  int completedCount = 0;
  bool rewardClaimed = false;
};

// Missing members read as their defaults, so an older record still loads.
void to_json(nlohmann::json& j, const TaskProgress& p);
void from_json(const nlohmann::json& j, TaskProgress& p);

// One id of the saved active list; stored as a bare JSON string, so the list reads as a plain
// list of ids.
struct TaskIdEntry {
  static constexpr const char* kSaveTypeName = "string";
  std::string id;
};
void to_json(nlohmann::json& j, const TaskIdEntry& e);
void from_json(const nlohmann::json& j, TaskIdEntry& e);

}  // namespace woodyard
