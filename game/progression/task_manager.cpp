// TaskManager: loading, drawing a batch, the rows, the hooks and collecting.
#include "game/progression/task_manager.h"

#include <algorithm>
#include <limits>
#include <random>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/save_file.h"
#include "game/progression/player_level_manager.h"
#include "game/ui/task_item_ui.h"

namespace woodyard {

// Restores the saved records and active ids, draws a batch when no id is left, and builds a row
// for each active id it can resolve. The progress hooks lead to AddProgress, which reaches records
// through the shown rows and saves what changed. Collecting grants XP, removes the row and draws
// again once the list is empty. On waking, ids must be loaded and pruned before the emptiness
// test, and rows built last, because they read both the ids and the records.
void TaskManager::Awake() {
  instance = this;
  Load();
  DropUndefinedActiveIds();
  if (_activeTaskIds.empty()) DrawBatch(tasksToSpawn);
  BuildRows();
}

void TaskManager::Load() {
  _progressById.clear();
  _activeTaskIds.clear();
  if (engine::SaveFile::KeyExists(SAVE_KEY_PROGRESS)) {
    for (const TaskProgress& record :
         engine::SaveFile::Load(SAVE_KEY_PROGRESS, std::vector<TaskProgress>{})) {
      // Storing by id means that if the save holds an id twice, the later record's values win in
      // the earlier one's place.
      if (!record.id.empty()) StoreProgress(record);
    }
  }
  if (engine::SaveFile::KeyExists(SAVE_KEY_ACTIVE)) {
    for (const TaskIdEntry& entry :
         engine::SaveFile::Load(SAVE_KEY_ACTIVE, std::vector<TaskIdEntry>{})) {
      const std::string& id = entry.id;
      if (id.empty()) continue;
      // A repeated id keeps its first position only, so a loaded list yields at most one row per
      // id.
      if (std::find(_activeTaskIds.begin(), _activeTaskIds.end(), id) == _activeTaskIds.end())
        _activeTaskIds.push_back(id);
    }
  }
}

bool TaskManager::HasUsableDefinitions() const {
  if (!taskDatabase) return false;
  return std::any_of(taskDatabase->tasks.begin(), taskDatabase->tasks.end(),
                     [](const TaskDataRef& d) { return static_cast<bool>(d); });
}

void TaskManager::DropUndefinedActiveIds() {
  if (!HasUsableDefinitions()) return;
  const size_t before = _activeTaskIds.size();
  std::erase_if(_activeTaskIds, [this](const std::string& id) {
    if (FindDefinition(id)) return false;
    engine::LogWarning("TaskManager: active task '" + id + "' has no definition; dropped");
    return true;
  });
  // An emptied list is saved by the new batch drawn next.
  if (_activeTaskIds.size() != before && !_activeTaskIds.empty()) Save();
}

// The pointer refers to an element of _progressById, so appending a record can invalidate it; use
// it before anything is stored.
TaskProgress* TaskManager::FindProgress(std::string_view id) {
  for (TaskProgress& record : _progressById) {
    if (record.id == id) return &record;
  }
  return nullptr;
}

void TaskManager::StoreProgress(const TaskProgress& record) {
  if (TaskProgress* existing = FindProgress(record.id)) {
    *existing = record;
  } else {
    _progressById.push_back(record);
  }
}

TaskDataRef TaskManager::FindDefinition(std::string_view id) const {
  if (!taskDatabase) return {};
  for (const TaskDataRef& definition : taskDatabase->tasks) {
    // The id is rebuilt from the definition's current type and count. Changing a count from 5 to 8
    // turns "ChopTrees:5" into "ChopTrees:8", and the old id no longer resolves.
    if (definition && definition->GetId() == id) return definition;
  }
  return {};
}

namespace {

// The draw keeps a stream of its own: a batch drawn at a scene's start must not shift the shared
// sequence that seeded runs replay (where felled logs scatter, where icons fly).
std::mt19937& DrawEngine() {
  // The seed is fixed and the engine is static, so later batches continue the same stream instead
  // of restarting it.
  static std::mt19937 engine(10569);
  return engine;
}

}  // namespace

void TaskManager::DrawBatch(int count) {
  _activeTaskIds.clear();
  if (!taskDatabase) return;
  std::vector<TaskDataRef> pool;
  for (const TaskDataRef& definition : taskDatabase->tasks) {
    if (definition) pool.push_back(definition);
  }
  const int n = static_cast<int>(pool.size());
  if (n == 0) return;
  // A Fisher-Yates shuffle: slot i takes a random element from i to the end. With n = 4, i runs
  // from 0 to 2, and the last slot keeps what remains.
  for (int i = 0; i < n - 1; ++i) {
    std::swap(pool[i], pool[std::uniform_int_distribution<int>(i, n - 1)(DrawEngine())]);
  }
  if (count < 1) {
    // A batch of none would leave the list empty for good.
    engine::LogWarning("TaskManager: tasksToSpawn " + std::to_string(count) +
                       " is below 1; drawing 1");
    count = 1;
  }
  // The batch cannot exceed the pool: a count of 3 takes 3 of 5 usable definitions, but only 2
  // when there are 2.
  const int take = std::min(count, n);
  for (int i = 0; i < take; ++i) {
    const TaskData& definition = *pool[i];
    // The new record has a zero count and an unclaimed reward. Storing it replaces any earlier
    // record with that id, so a task drawn again can be earned and collected again.
    TaskProgress fresh;
    fresh.id = definition.GetId();
    fresh.type = definition.type;
    fresh.target = definition.maxCount;
    _activeTaskIds.push_back(fresh.id);
    StoreProgress(fresh);
  }
  Save();
}

void TaskManager::BuildRows() {
  // Old row objects are destroyed before the list is cleared, since the refs in it are what reach
  // them.
  for (const engine::Ref<TaskItemUi>& row : taskItemsInProgress) {
    if (TaskItemUi* r = row.get()) engine::Destroy(&r->gameObject());
  }
  taskItemsInProgress.clear();
  for (const std::string& id : _activeTaskIds) {
    TaskDataRef definition = FindDefinition(id);
    if (!definition) continue;
    engine::GameObject* object = taskItemUiPrefab.Instantiate(listParent.get());
    if (!object) continue;
    TaskItemUi* row = object->GetComponent<TaskItemUi>();
    if (!row) {
      engine::LogError("TaskManager: the row template " + taskItemUiPrefab.path() +
                       " has no TaskItemUi");
      engine::Destroy(object);
      continue;
    }
    // The callback holds a Ref instead of a raw this, so a click that arrives after the manager is
    // gone does nothing.
    engine::Ref<TaskManager> self(this);
    row->onCollectClicked = [self](TaskItemUi& item) {
      if (TaskManager* manager = self.get()) manager->TryCollectReward(&item);
    };
    TaskProgress* record = FindProgress(id);
    // An active id can be loaded without a matching record. It starts from zero here, because
    // SetUp needs a record; this one is first written by the next Save.
    if (!record) {
      TaskProgress fresh;
      fresh.id = id;
      fresh.type = definition->type;
      fresh.target = definition->maxCount;
      _progressById.push_back(fresh);
      record = &_progressById.back();
    }
    row->SetUp(definition, *record);
    taskItemsInProgress.emplace_back(row);
  }
}

void TaskManager::AddProgress(TaskType type, int delta) {
  // A zero delta stops here, so a hook called with nothing to add touches neither rows nor
  // storage.
  if (delta <= 0) return;
  bool changed = false;
  for (auto it = taskItemsInProgress.rbegin(); it != taskItemsInProgress.rend(); ++it) {
    TaskItemUi* row = it->get();
    if (!row || !row->Data() || row->Data()->type != type) continue;
    TaskProgress* record = FindProgress(row->Data()->GetId());
    if (!record) continue;
    const int maxCount = row->Data()->maxCount;
    // The sum is taken in long long so that a large delta cannot overflow int before the clamp. A
    // count of 4 plus 3 with a maximum of 5 stores 5.
    const long long sum = static_cast<long long>(record->completedCount) + delta;
    const int next = static_cast<int>(std::clamp<long long>(sum, 0, std::max(maxCount, 0)));
    // A task already at its maximum does not count as changed, so further progress on it causes no
    // write.
    if (next != record->completedCount) changed = true;
    record->completedCount = next;
    row->Refresh(*record);
  }
  if (changed) Save();
}

void TaskManager::TryCollectReward(TaskItemUi* item) {
  if (!item || !item->Data()) return;
  const std::string id = item->Data()->GetId();
  TaskProgress* record = FindProgress(id);
  if (!record) return;
  // The claimed flag blocks a second payout, and the count must have reached the definition's
  // current maximum.
  if (record->completedCount < item->Data()->maxCount || record->rewardClaimed) return;

  // The flag is set before XP is added, so a repeated collect during that call returns at the
  // check above.
  record->rewardClaimed = true;
  if (PlayerLevelManager* levels = PlayerLevelManager::instance.get())
    levels->AddXp(item->Data()->rewardAmount);
  // The claim is written while the id is still active; the later save stores the shortened list.
  Save();

  if (auto at = std::find(_activeTaskIds.begin(), _activeTaskIds.end(), id);
      at != _activeTaskIds.end())
    _activeTaskIds.erase(at);
  // The row leaves the list before its object is destroyed, so AddProgress and BuildRows no longer
  // meet it.
  std::erase_if(taskItemsInProgress,
                [item](const engine::Ref<TaskItemUi>& row) { return row.get() == item; });
  engine::Destroy(&item->gameObject());
  Save();

  // DrawBatch changes only ids and records, so BuildRows must follow it for the new tasks to
  // appear.
  if (_activeTaskIds.empty()) {
    DrawBatch(tasksToSpawn);
    BuildRows();
  }
}

void TaskManager::Save() {
  // Both lists are written whole, with ids wrapped in TaskIdEntry for their JSON form.
  engine::SaveFile::Save(SAVE_KEY_PROGRESS, _progressById);
  std::vector<TaskIdEntry> active;
  active.reserve(_activeTaskIds.size());
  for (const std::string& id : _activeTaskIds) active.push_back({id});
  engine::SaveFile::Save(SAVE_KEY_ACTIVE, active);
}

void TaskManager::OnEarnCash(int amount) {
  AddProgress(TaskType::EarnCash, std::max(amount, 0));
}
void TaskManager::OnChopTree(int trees) {
  AddProgress(TaskType::ChopTrees, std::max(trees, 0));
}
void TaskManager::OnBreakStone(int stones) {
  AddProgress(TaskType::BreakStone, std::max(stones, 0));
}
void TaskManager::OnChopGreenTree(int trees) {
  AddProgress(TaskType::ChopGreenTree, std::max(trees, 0));
}
void TaskManager::OnChopPinkTree(int trees) {
  AddProgress(TaskType::ChopPinkTree, std::max(trees, 0));
}
void TaskManager::OnChopYellowTree(int trees) {
  AddProgress(TaskType::ChopYellowTree, std::max(trees, 0));
}
void TaskManager::OnChopWhiteTree(int trees) {
  AddProgress(TaskType::ChopWhiteTree, std::max(trees, 0));
}
void TaskManager::OnVacuumWood(int woods) {
  AddProgress(TaskType::VacuumWood, std::max(woods, 0));
}
void TaskManager::OnSellWood(int woods) {
  AddProgress(TaskType::SellWood, std::max(woods, 0));
}
void TaskManager::OnUnlockArea() {
  // Each call counts one area, so a task with a count of 3 needs three calls.
  AddProgress(TaskType::UnlockArea, 1);
}
void TaskManager::OnUpgradePlayer(int level) {
  AddProgress(TaskType::UpgradePlayer, std::max(level, 0));
}
void TaskManager::OnUpgradeTractor(int level) {
  AddProgress(TaskType::UpgradeTractor, std::max(level, 0));
}
void TaskManager::OnUpgradeAssistant(int level) {
  AddProgress(TaskType::UpgradeAssistant, std::max(level, 0));
}
void TaskManager::OnUpgradeConverter(int level) {
  AddProgress(TaskType::UpgradeConverter, std::max(level, 0));
}

}  // namespace woodyard
