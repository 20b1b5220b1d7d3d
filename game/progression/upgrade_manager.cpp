// UpgradeManager: loading, announcing and raising the level indices.
#include "game/progression/upgrade_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/storage/save_file.h"
#include "game/core/game_manager.h"
#include "game/progression/task_manager.h"
#include "services/analytics/tova_analysis_manager.h"

namespace woodyard {
namespace {

// Keeps one level index per category in memory, backed by the save file, and turns it into the
// value that targets receive. Start loads and clamps the indices and announces each value;
// IncrementUpgradeIndex later raises one, saves it and announces it again. Lookups combine the
// index map with the authored table, so they also work before Start, when the indices read as 0.
[[maybe_unused]] const int kReset = engine::ProcessReset::Register("UpgradeManager", [] {
  // Both are static and would otherwise carry an old manager and its listeners across a reset.
  UpgradeManager::instance.reset();
  UpgradeManager::OnUpgradeApplied.Clear();
});

// Gives -1 for an empty table, which makes "index < last" false and so rules out a next level.
// Code that clamps to this bound must deal with the empty table first, as std::clamp needs low <=
// high.
int LastIndex(const UpgradeCategory& category) {
  return static_cast<int>(category.upgrades.size()) - 1;
}

}  // namespace

const UpgradeCategory* UpgradeManager::FindCategory(UpgradeCategoryType type) const {
  const UpgradeData* data = Data();
  return data ? data->Find(type) : nullptr;
}

int UpgradeManager::GetUpgradeIndex(UpgradeCategoryType type) const {
  auto it = upgradeIndices.find(type);
  return it == upgradeIndices.end() ? 0 : it->second;
}

float UpgradeManager::GetCurrentValue(UpgradeCategoryType type) const {
  const UpgradeCategory* category = FindCategory(type);
  // Here 0 means "no value", which a caller cannot tell from an authored 0; ApplyCurrent and Start
  // check the table themselves for that reason.
  if (!category || category->upgrades.empty()) return 0.0f;
  const int index = std::clamp(GetUpgradeIndex(type), 0, LastIndex(*category));
  return category->upgrades[static_cast<size_t>(index)].value;
}

bool UpgradeManager::HasNextLevel(UpgradeCategoryType type) const {
  const UpgradeCategory* category = FindCategory(type);
  // With five levels the last index is 4: index 3 still has a next level, index 4 has none.
  return category && GetUpgradeIndex(type) < LastIndex(*category);
}

float UpgradeManager::CurrentValue(UpgradeCategoryType type) {
  UpgradeManager* manager = instance.get();
  return manager ? manager->GetCurrentValue(type) : 0.0f;
}

std::string UpgradeManager::SaveKey(const UpgradeCategory& category) const {
  return GameManager::SaveKeyPrefix() + category.saveKey;
}

void UpgradeManager::Awake() {
  instance = this;
}

void UpgradeManager::Start() {
  const UpgradeData* data = Data();
  if (!data) {
    engine::LogWarning("UpgradeManager " + gameObject().Path() + ": no upgrade data");
    return;
  }
  for (const UpgradeCategory& category : data->categories) {
    const int saved = engine::SaveFile::Load(SaveKey(category), 0);
    // An empty table has no level to point at; it stays at 0 and its row is hidden.
    const int clamped = std::clamp(saved, 0, std::max(0, LastIndex(category)));
    // Five levels and a saved 7 give 4. Only the copy in memory is corrected; the save file keeps
    // the 7.
    if (clamped != saved) {
      engine::LogWarning("UpgradeManager: saved level index " + std::to_string(saved) + " of '" +
                         category.saveKey + "' is outside its table; using " +
                         std::to_string(clamped));
    }
    // Stored before the announcement, because GetCurrentValue reads the index back from the map.
    upgradeIndices[category.categoryType] = clamped;
    // No level, no value: a target is never handed a speed or capacity of 0 by an empty table.
    if (!category.upgrades.empty())
      OnUpgradeApplied.Invoke(category.categoryType, GetCurrentValue(category.categoryType));
  }
}

// Takes no cash: charging the price is left to the caller. At the last level the call does
// nothing.
void UpgradeManager::IncrementUpgradeIndex(UpgradeCategoryType type) {
  auto it = upgradeIndices.find(type);
  // No entry means Start has not loaded this category; counting up from 0 here would overwrite the
  // player's saved level.
  if (it == upgradeIndices.end()) return;
  const UpgradeCategory* category = FindCategory(type);
  if (!category || it->second >= LastIndex(*category)) return;
  // Raised and saved before the event, so listeners that query the manager already see the new
  // level.
  const int index = ++it->second;
  engine::SaveFile::Save(SaveKey(*category), index);
  if (SendsAnalyticEvent(index) && !category->analyticEvent.empty())
    TovaAnalysisManager::CustomEvent(category->analyticEvent);
  OnUpgradeApplied.Invoke(type, GetCurrentValue(type));
  ReportToTasks(type);
}

void UpgradeManager::ReportToTasks(UpgradeCategoryType type) const {
  TaskManager* tasks = TaskManager::instance.get();
  if (!tasks) return;
  // There is no default case: a new category reports to no task until it is added to one of these
  // groups.
  switch (type) {
    case UpgradeCategoryType::PlayerSpeed:
    case UpgradeCategoryType::PlayerCapacity:
      tasks->OnUpgradePlayer(1);
      break;
    case UpgradeCategoryType::TractorSpeed:
    case UpgradeCategoryType::TractorVacuumRadius:
    case UpgradeCategoryType::TractorSawBladeDamage:
    case UpgradeCategoryType::TractorDrillDamage:
      tasks->OnUpgradeTractor(1);
      break;
    case UpgradeCategoryType::Assistant1Speed:
    case UpgradeCategoryType::Assistant1Capacity:
    case UpgradeCategoryType::Assistant2Speed:
    case UpgradeCategoryType::Assistant2Capacity:
      tasks->OnUpgradeAssistant(1);
      break;
    case UpgradeCategoryType::ConverterSpeed:
    case UpgradeCategoryType::ConverterCapacity:
      tasks->OnUpgradeConverter(1);
      break;
  }
}

}  // namespace woodyard
