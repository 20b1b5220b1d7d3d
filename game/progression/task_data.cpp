// Task ids and the progress record's JSON form.
#include "game/progression/task_data.h"

namespace woodyard {

// Gives task types their names, builds task ids from those names, and converts progress records
// and active-list ids to and from JSON. Records, saved lists and definitions are matched by id, so
// changing a name or the id format leaves older saved entries without a match. A record stores its
// type as a number, so the enum values must keep their meaning too.
std::string_view TaskTypeName(TaskType type) {
  switch (type) {
    case TaskType::EarnCash:
      return "EarnCash";
    case TaskType::ChopTrees:
      return "ChopTrees";
    case TaskType::UnlockArea:
      return "UnlockArea";
    case TaskType::VacuumWood:
      return "VacuumWood";
    case TaskType::SellWood:
      return "SellWood";
    case TaskType::BreakStone:
      return "BreakStone";
    case TaskType::ChopGreenTree:
      return "ChopGreenTree";
    case TaskType::ChopPinkTree:
      return "ChopPinkTree";
    case TaskType::ChopYellowTree:
      return "ChopYellowTree";
    case TaskType::ChopWhiteTree:
      return "ChopWhiteTree";
    case TaskType::UpgradePlayer:
      return "UpgradePlayer";
    case TaskType::UpgradeTractor:
      return "UpgradeTractor";
    case TaskType::UpgradeAssistant:
      return "UpgradeAssistant";
    case TaskType::UpgradeConverter:
      return "UpgradeConverter";
  }
  return "";
}

std::string TaskData::GetId() const {
  std::string_view name = TaskTypeName(type);
  // A type outside the enum uses its number, so type 99 with count 5 gives "99:5" rather than
  // ":5", and unnamed types keep distinct ids.
  std::string id = name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
  return id + ":" + std::to_string(maxCount);
}

void to_json(nlohmann::json& j, const TaskProgress& p) {
  j = nlohmann::json{{"id", p.id},
                     {"type", static_cast<int>(p.type)},
                     {"target", p.target},
                     {"completedCount", p.completedCount},
                     {"rewardClaimed", p.rewardClaimed}};
}

void from_json(const nlohmann::json& j, TaskProgress& p) {
  p = TaskProgress{};
  // The fallback covers a missing key only; a member that is present but cannot convert makes
  // value throw.
  p.id = j.value("id", std::string());
  p.type = static_cast<TaskType>(j.value("type", 0));
  p.target = j.value("target", 0);
  p.completedCount = j.value("completedCount", 0);
  p.rewardClaimed = j.value("rewardClaimed", false);
}

void to_json(nlohmann::json& j, const TaskIdEntry& e) {
  j = e.id;
}

void from_json(const nlohmann::json& j, TaskIdEntry& e) {
  // An entry that is not a string becomes an empty id, which TaskManager::Load skips.
  e.id = j.is_string() ? j.get<std::string>() : std::string();
}

}  // namespace woodyard
