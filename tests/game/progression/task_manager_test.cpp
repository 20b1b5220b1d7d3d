// The task list: drawing a batch, the saved records and batch, the hooks, collecting, and the
// rows' visuals.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progression/player_level_manager.h"
#include "game/progression/task_events_debugger.h"
#include "game/progression/task_manager.h"
#include "game/ui/task_item_ui.h"
#include "tests/game/progression/progression_test_support.h"

namespace woodyard {
namespace {

// The tests run a TaskManager over small databases built in memory and compare three views of the
// same state: the rows shown, the manager's own records and the two save keys. MakeManager starts
// a manager the way a loaded scene would, so a test that needs earlier progress writes it with
// SaveBatch first. Progress then enters through the hooks, and rewards leave through the rows'
// collect buttons or TryCollectReward. NextWorld stands for a scene change: the save outlives it,
// while objects have to be created again. The last test reads the shipped data files instead.
constexpr const char* kRowTemplate = R"({
  "name": "TaskRow",
  "components": [
    { "type": "TaskItemUi",
      "iconImg": { "ref": "TaskRow/Icon", "component": "Image" },
      "fillerImg": { "ref": "TaskRow/Fill", "component": "Image" },
      "fillerText": { "ref": "TaskRow/Count", "component": "Text" },
      "statementText": { "ref": "TaskRow/Statement", "component": "Text" },
      "rewardText": { "ref": "TaskRow/Reward", "component": "Text" },
      "progressObj": { "ref": "TaskRow/Progress" },
      "completeObj": { "ref": "TaskRow/Complete" },
      "collectButton": { "ref": "TaskRow/Collect", "component": "Button" } } ],
  "children": [
    { "name": "Icon", "components": [ { "type": "Image" } ] },
    { "name": "Fill", "components": [ { "type": "Image" } ] },
    { "name": "Count", "components": [ { "type": "Text" } ] },
    { "name": "Statement", "components": [ { "type": "Text" } ] },
    { "name": "Reward", "components": [ { "type": "Text" } ] },
    { "name": "Progress" },
    { "name": "Complete", "active": false },
    { "name": "Collect", "components": [ { "type": "Button" } ] } ]
})";

// Builds a definition in memory. Its id is made of the type and the target count, so
// Task(TaskType::ChopTrees, 5) is found as "ChopTrees:5" whatever its reward is. Two definitions
// in one database therefore need a different type or a different count.
TaskDataRef Task(TaskType type, int maxCount, int reward = 10) {
  auto data = std::make_shared<TaskData>();
  data->type = type;
  data->maxCount = maxCount;
  data->rewardAmount = reward;
  data->statement = std::string(TaskTypeName(type)) + " " + std::to_string(maxCount);
  return TaskDataRef(data, "test", nullptr);
}

// The fixture adds a player level manager, because collected rewards are checked as player
// experience. The rows come from a template written to a file, since the manager takes a template
// reference and not a ready object.
class TaskManagerTest : public test::ProgressionTest {
 protected:
  TaskManagerTest() {
    rowTemplate = WriteTemplate("task_row", kRowTemplate);
    levels = managers->AddComponent<PlayerLevelManager>();
    levels->starPrefab = engine::TemplateRef();  // gains show at once
  }

  // A task manager created as a scene would create it, over `definitions`.
  TaskManager* MakeManager(std::vector<TaskDataRef> definitions, int tasksToSpawn = 3) {
    auto database = std::make_shared<TaskDatabase>();
    database->tasks = std::move(definitions);
    // Fields set between BeginBatch and EndBatch are in place when the manager starts. Setting
    // them after EndBatch would be too late for the tests, which read rows and saved keys as soon
    // as this method returns, without running a frame.
    world().BeginBatch();
    list = world().CreateObject("TaskList");
    TaskManager* tasks = world().CreateObject("Tasks")->AddComponent<TaskManager>();
    tasks->taskDatabase = engine::AssetRef<TaskDatabase>(database, "test", nullptr);
    tasks->tasksToSpawn = tasksToSpawn;
    tasks->listParent = list;
    tasks->taskItemUiPrefab = engine::TemplateRef(rowTemplate);
    world().EndBatch();
    return tasks;
  }
  // The ids of the rows shown, in order.
  static std::vector<std::string> RowIds(const TaskManager& tasks) {
    std::vector<std::string> ids;
    for (const auto& row : tasks.taskItemsInProgress) ids.push_back(row->Data()->GetId());
    return ids;
  }
  // Gives null when no shown row has this id, which the tests also use to prove that a collected
  // task has left the list.
  static TaskItemUi* Row(const TaskManager& tasks, const std::string& id) {
    for (const auto& row : tasks.taskItemsInProgress)
      if (row->Data()->GetId() == id) return row.get();
    return nullptr;
  }
  // A missing key reads as an empty list here, so a test that must tell "never saved" from "saved
  // empty" asks KeyExists instead.
  static std::vector<std::string> SavedActive() {
    std::vector<std::string> ids;
    for (const TaskIdEntry& e :
         engine::SaveFile::Load(TaskManager::SAVE_KEY_ACTIVE, std::vector<TaskIdEntry>{}))
      ids.push_back(e.id);
    return ids;
  }
  static std::vector<TaskProgress> SavedProgress() {
    return engine::SaveFile::Load(TaskManager::SAVE_KEY_PROGRESS, std::vector<TaskProgress>{});
  }
  // Writes both keys as an earlier session would have left them. It has to run before MakeManager,
  // because the manager reads the save while it starts. The ids in `active` need not match the
  // records, which lets a test write a damaged save.
  static void SaveBatch(const std::vector<TaskProgress>& records,
                        const std::vector<std::string>& active) {
    engine::SaveFile::Save(TaskManager::SAVE_KEY_PROGRESS, records);
    std::vector<TaskIdEntry> entries;
    for (const std::string& id : active) entries.push_back({id});
    engine::SaveFile::Save(TaskManager::SAVE_KEY_ACTIVE, entries);
  }
  static TaskProgress Record(std::string id, TaskType type, int count, bool claimed = false) {
    TaskProgress p;
    p.id = std::move(id);
    p.type = type;
    p.completedCount = count;
    p.rewardClaimed = claimed;
    return p;
  }

  std::string rowTemplate;
  PlayerLevelManager* levels = nullptr;
  engine::GameObject* list = nullptr;
};

TEST_F(TaskManagerTest, AFirstStartDrawsDistinctTasksAndSavesBothKeys) {
  // The fixed seed makes the draw the same on each run. The checks below do not name the tasks
  // drawn, so they hold for whichever three of the five come up.
  engine::Random::InitState(3);
  TaskManager* tasks = MakeManager({Task(TaskType::EarnCash, 100), Task(TaskType::ChopTrees, 5),
                                    Task(TaskType::SellWood, 10), Task(TaskType::BreakStone, 2),
                                    Task(TaskType::VacuumWood, 20, 15)});
  std::vector<std::string> ids = RowIds(*tasks);
  ASSERT_EQ(ids.size(), 3u);
  // A set drops duplicates, so a size of 3 proves that no task was drawn twice.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u);
  // The saved ids are compared as an ordered list, since a restart shows the rows in the saved
  // order.
  EXPECT_EQ(SavedActive(), ids);
  EXPECT_EQ(SavedProgress().size(), 3u);
  EXPECT_EQ(list->transform().childCount(), 3);
  for (const auto& row : tasks->taskItemsInProgress) {
    // The expected texts are built from each row's own definition, because the draw decides which
    // definition a row shows. For a target of 20 and a reward of 15 they are "(0/20)" and "15 XP".
    const TaskData& data = *row->Data();
    EXPECT_EQ(row->fillerText->text, "(0/" + std::to_string(data.maxCount) + ")");
    EXPECT_EQ(row->rewardText->text, std::to_string(data.rewardAmount) + " XP");
    EXPECT_EQ(row->statementText->text, data.statement);
    EXPECT_FLOAT_EQ(row->fillerImg->fillAmount, 0.0f);
    EXPECT_FALSE(row->collectButton->interactable);
    EXPECT_TRUE(row->progressObj->activeSelf());
    EXPECT_FALSE(row->completeObj->activeSelf());
  }
}

TEST_F(TaskManagerTest, ASmallDatabaseIsDrawnWhole) {
  TaskManager* tasks = MakeManager({Task(TaskType::EarnCash, 100), Task(TaskType::ChopTrees, 5)});
  // The default batch asks for three tasks and the database has two, so both are drawn and the
  // draw ends there. Sets are compared because the order of the draw is not part of the rule.
  EXPECT_EQ(std::set<std::string>(tasks->_activeTaskIds.begin(), tasks->_activeTaskIds.end()),
            (std::set<std::string>{"EarnCash:100", "ChopTrees:5"}));
}

TEST_F(TaskManagerTest, ABatchSizeBelowOneStillDrawsOneTask) {
  TaskManager* tasks =
      MakeManager({Task(TaskType::EarnCash, 100), Task(TaskType::ChopTrees, 5)}, 0);
  // A batch size of 0 is raised to 1 and logged. With no task drawn there would be no last row to
  // collect, and so nothing to bring the next batch.
  EXPECT_EQ(tasks->_activeTaskIds.size(), 1u);
  EXPECT_TRUE(log_.Contains("tasksToSpawn 0 is below 1"));
}

TEST_F(TaskManagerTest, EveryHookFeedsItsOwnType) {
  using Hook = std::function<void(TaskManager&)>;
  // Pairs each task type with the hook that must feed it. A new type with a hook needs a line here
  // and a larger batch size in the MakeManager call below.
  const struct {
    TaskType type;
    Hook hook;
  } cases[] = {
      {TaskType::EarnCash, [](TaskManager& m) { m.OnEarnCash(2); }},
      {TaskType::ChopTrees, [](TaskManager& m) { m.OnChopTree(2); }},
      {TaskType::UnlockArea, [](TaskManager& m) { m.OnUnlockArea(); }},
      {TaskType::VacuumWood, [](TaskManager& m) { m.OnVacuumWood(2); }},
      {TaskType::SellWood, [](TaskManager& m) { m.OnSellWood(2); }},
      {TaskType::BreakStone, [](TaskManager& m) { m.OnBreakStone(2); }},
      {TaskType::ChopGreenTree, [](TaskManager& m) { m.OnChopGreenTree(2); }},
      {TaskType::ChopPinkTree, [](TaskManager& m) { m.OnChopPinkTree(2); }},
      {TaskType::ChopYellowTree, [](TaskManager& m) { m.OnChopYellowTree(2); }},
      {TaskType::ChopWhiteTree, [](TaskManager& m) { m.OnChopWhiteTree(2); }},
      {TaskType::UpgradePlayer, [](TaskManager& m) { m.OnUpgradePlayer(2); }},
      {TaskType::UpgradeTractor, [](TaskManager& m) { m.OnUpgradeTractor(2); }},
      {TaskType::UpgradeAssistant, [](TaskManager& m) { m.OnUpgradeAssistant(2); }},
      {TaskType::UpgradeConverter, [](TaskManager& m) { m.OnUpgradeConverter(2); }},
  };
  std::vector<TaskDataRef> all;
  // The target of 9 lies above the 2 that a hook reports, so the cap cannot hide a wrong amount.
  for (const auto& c : cases) all.push_back(Task(c.type, 9));
  // The batch size of 14 equals the number of cases, so each definition gets a row and a hook that
  // feeds a wrong type shows up on that type's row.
  TaskManager* tasks = MakeManager(all, 14);
  for (const auto& c : cases) {
    c.hook(*tasks);
    // OnUnlockArea takes no amount and counts one area per call, while the other hooks are called
    // with 2.
    const int expected = c.type == TaskType::UnlockArea ? 1 : 2;
    // Looks at all the rows after each hook, not just the one fed. This catches overlaps such as a
    // green tree that also counts towards ChopTrees.
    for (const auto& row : tasks->taskItemsInProgress) {
      const bool fed = row->Data()->type == c.type;
      EXPECT_EQ(row->Progress().completedCount, fed ? expected : 0)
          << TaskTypeName(c.type) << " reached " << row->Data()->GetId();
    }
    // Back to zero for the next hook.
    for (const auto& row : tasks->taskItemsInProgress) {
      // Both the manager's record and the row's shown count go back to zero. If one kept its 2,
      // the next hook's check for zero on the other rows would fail.
      tasks->FindProgress(row->Data()->GetId())->completedCount = 0;
      row->SetProgress(0);
    }
  }
}

TEST_F(TaskManagerTest, ACountIsCappedAndAFinishedTaskNoLongerSaves) {
  TaskManager* tasks = MakeManager({Task(TaskType::EarnCash, 100)});
  TaskItemUi* row = Row(*tasks, "EarnCash:100");
  ASSERT_NE(row, nullptr);
  // No ChopTrees task is shown, so this report has no row to reach. The next one does match the
  // shown task, but its amount is negative and must not lower the count below 0.
  tasks->OnChopTree(-3);
  tasks->OnEarnCash(-5);
  EXPECT_EQ(row->Progress().completedCount, 0);

  // The first draw has already written both keys. Deleting them means that whatever is found below
  // was written by the next report.
  engine::SaveFile::DeleteKey(TaskManager::SAVE_KEY_PROGRESS);
  engine::SaveFile::DeleteKey(TaskManager::SAVE_KEY_ACTIVE);
  // A report of 250 against a target of 100 stores 100. The surplus is dropped, the fill stops at
  // 1 and the row turns collectable.
  tasks->OnEarnCash(250);
  EXPECT_EQ(row->Progress().completedCount, 100);
  EXPECT_EQ(row->fillerText->text, "(100/100)");
  EXPECT_FLOAT_EQ(row->fillerImg->fillAmount, 1.0f);
  EXPECT_TRUE(row->collectButton->interactable);
  EXPECT_TRUE(row->completeObj->activeSelf());
  EXPECT_FALSE(row->progressObj->activeSelf());
  // Both keys are written together.
  ASSERT_EQ(SavedProgress().size(), 1u);
  EXPECT_EQ(SavedProgress()[0].completedCount, 100);
  EXPECT_EQ(SavedActive(), std::vector<std::string>{"EarnCash:100"});

  // With the key deleted, its absence after one more report proves that a finished task causes no
  // further save. Checking the count alone would not show this, since it stays at 100 either way.
  engine::SaveFile::DeleteKey(TaskManager::SAVE_KEY_PROGRESS);
  tasks->OnEarnCash(10);
  EXPECT_FALSE(engine::SaveFile::KeyExists(TaskManager::SAVE_KEY_PROGRESS));
}

TEST_F(TaskManagerTest, CollectingPaysOnceAndOnlyTheLastRowDrawsANewBatch) {
  // The batch size equals the number of definitions, so both rows are certain to be shown and can
  // be looked up by id.
  TaskManager* tasks =
      MakeManager({Task(TaskType::ChopTrees, 2, 30), Task(TaskType::SellWood, 4, 10)}, 2);
  TaskItemUi* chop = Row(*tasks, "ChopTrees:2");
  TaskItemUi* sell = Row(*tasks, "SellWood:4");
  ASSERT_TRUE(chop && sell);

  // Raising the click event directly reaches the collect action although the button is not
  // interactable. The claim must be refused because the task is unfinished, and not just because
  // the button is disabled.
  chop->collectButton->onClick.Invoke();  // not ready yet
  EXPECT_EQ(PlayerLevelManager::PlayerExp(), 0);
  EXPECT_EQ(tasks->taskItemsInProgress.size(), 2u);

  tasks->OnChopTree(2);
  EXPECT_TRUE(chop->collectButton->Press());
  EXPECT_EQ(PlayerLevelManager::PlayerExp(), 30);
  // Collecting removes one row and leaves the gap. SellWood stays alone in the list and in the
  // save until it is collected too.
  EXPECT_EQ(RowIds(*tasks), std::vector<std::string>{"SellWood:4"});
  EXPECT_EQ(SavedActive(), std::vector<std::string>{"SellWood:4"});
  // The record outlives its row and carries the claim, which is what stops a second payment for
  // the same task.
  EXPECT_TRUE(tasks->FindProgress("ChopTrees:2")->rewardClaimed);
  tasks->TryCollectReward(chop);  // its row is gone; the claim holds
  EXPECT_EQ(PlayerLevelManager::PlayerExp(), 30);

  tasks->OnSellWood(9);
  // Goes through the manager directly this time, so the same rules hold without a button press.
  // The 9 reported are capped at 4, and the reward of 10 brings the experience from 30 to 40.
  tasks->TryCollectReward(sell);
  EXPECT_EQ(PlayerLevelManager::PlayerExp(), 40);
  // The last row collected: a new batch at once, from zero.
  EXPECT_EQ(tasks->taskItemsInProgress.size(), 2u);
  EXPECT_EQ(SavedActive().size(), 2u);
  // Both definitions come back in the new batch, although each was claimed a moment ago. Their
  // records must be reset, or the rows would start finished and could not be collected again.
  for (const auto& row : tasks->taskItemsInProgress) {
    EXPECT_EQ(row->Progress().completedCount, 0);
    EXPECT_FALSE(row->Progress().rewardClaimed);
  }
}

TEST_F(TaskManagerTest, ARestartShowsTheSavedBatchInItsOrderWithoutDuplicates) {
  // The save is damaged on purpose. "ChopTrees:5" has two records, one record has an empty id, and
  // the active list repeats "SellWood:10" and holds an empty id.
  SaveBatch(
      {Record("ChopTrees:5", TaskType::ChopTrees, 1), Record("SellWood:10", TaskType::SellWood, 4),
       Record("ChopTrees:5", TaskType::ChopTrees, 3),  // a later record wins
       Record("", TaskType::EarnCash, 9), Record("EarnCash:50", TaskType::EarnCash, 50, true)},
      {"SellWood:10", "", "ChopTrees:5", "SellWood:10"});
  TaskManager* tasks = MakeManager(
      {Task(TaskType::EarnCash, 50), Task(TaskType::ChopTrees, 5), Task(TaskType::SellWood, 10)});
  // From "SellWood:10", "", "ChopTrees:5", "SellWood:10" the empty id and the repeat are dropped.
  // What remains keeps its first position, and no third task is drawn to fill the batch.
  EXPECT_EQ(tasks->_activeTaskIds, (std::vector<std::string>{"SellWood:10", "ChopTrees:5"}));
  EXPECT_EQ(RowIds(*tasks), (std::vector<std::string>{"SellWood:10", "ChopTrees:5"}));
  EXPECT_EQ(Row(*tasks, "ChopTrees:5")->Progress().completedCount, 3);
  EXPECT_EQ(Row(*tasks, "SellWood:10")->fillerText->text, "(4/10)");
  // Five saved records become three: the two for "ChopTrees:5" share one entry with the count 3,
  // and the empty id gets none. The claimed "EarnCash:50" is kept as a record although it is not
  // active and has no row.
  EXPECT_EQ(tasks->_progressById.size(), 3u);
}

TEST_F(TaskManagerTest, TheListSurvivesASceneChangeWithClaimedTasksStillRemoved) {
  std::vector<TaskDataRef> definitions = {Task(TaskType::ChopTrees, 1), Task(TaskType::SellWood, 3),
                                          Task(TaskType::EarnCash, 20)};
  TaskManager* tasks = MakeManager(definitions);
  tasks->OnChopTree(1);
  // Leaves SellWood at 2 of 3, so that the new scene has a partial count to restore as well as a
  // claim.
  tasks->OnSellWood(2);
  tasks->TryCollectReward(Row(*tasks, "ChopTrees:1"));
  // Copied by value, because the manager that holds the ids does not outlive the world that is
  // replaced next.
  const std::vector<std::string> before = tasks->_activeTaskIds;

  NextWorld();
  // The fixture's `managers` object belonged to the old world, so it and its components are
  // created again before the task manager starts.
  managers = world().CreateObject("Managers");
  managers->AddComponent<GameManager>()->saveKeyPrefix = "R2";
  managers->AddComponent<PlayerLevelManager>();
  tasks = MakeManager(definitions);
  EXPECT_EQ(tasks->_activeTaskIds, before);
  // The claimed task must not come back as a row. Otherwise a scene change would let the player
  // see or collect it again.
  EXPECT_EQ(Row(*tasks, "ChopTrees:1"), nullptr);
  EXPECT_EQ(Row(*tasks, "SellWood:3")->Progress().completedCount, 2);
}

TEST_F(TaskManagerTest, ActiveIdsWithoutADefinitionAreDroppedSoTheListNeverStaysEmpty) {
  // The database no longer has "ChopTrees:7".
  SaveBatch({Record("ChopTrees:7", TaskType::ChopTrees, 7)}, {"ChopTrees:7"});
  TaskManager* tasks = MakeManager({Task(TaskType::EarnCash, 50), Task(TaskType::SellWood, 10)});
  EXPECT_TRUE(log_.Contains("active task 'ChopTrees:7' has no definition"));
  // The batch asks for three tasks but the database has two, so the new draw shows and saves both.
  EXPECT_EQ(tasks->taskItemsInProgress.size(), 2u);
  EXPECT_EQ(SavedActive().size(), 2u);

  // One of two dropped: the other stays, and the shorter list is saved.
  NextWorld();
  SaveBatch(
      {Record("ChopTrees:7", TaskType::ChopTrees, 0), Record("EarnCash:50", TaskType::EarnCash, 5)},
      {"ChopTrees:7", "EarnCash:50"});
  managers = world().CreateObject("Managers");
  managers->AddComponent<GameManager>()->saveKeyPrefix = "R1";
  tasks = MakeManager({Task(TaskType::EarnCash, 50), Task(TaskType::SellWood, 10)});
  // One valid id is enough to keep the saved batch. It is not filled up with "SellWood:10",
  // although that task is free to be drawn.
  EXPECT_EQ(RowIds(*tasks), std::vector<std::string>{"EarnCash:50"});
  EXPECT_EQ(SavedActive(), std::vector<std::string>{"EarnCash:50"});
}

TEST_F(TaskManagerTest, WithoutUsableDefinitionsNothingIsDrawnAndASavedBatchIsKept) {
  SaveBatch({Record("ChopTrees:5", TaskType::ChopTrees, 2)}, {"ChopTrees:5"});
  // Two empty references count as no definitions at all. The saved id is kept here, unlike an id
  // that is missing from a usable database, so a database that failed to load does not cost the
  // player the batch.
  TaskManager* tasks = MakeManager({TaskDataRef(), TaskDataRef()});
  EXPECT_TRUE(tasks->taskItemsInProgress.empty());
  EXPECT_EQ(SavedActive(), std::vector<std::string>{"ChopTrees:5"});

  // Clears the batch written above, so the second half starts as a new player with an empty
  // database.
  engine::SaveFile::DeleteAll();
  NextWorld();
  managers = world().CreateObject("Managers");
  managers->AddComponent<GameManager>()->saveKeyPrefix = "R1";
  tasks = MakeManager({});
  EXPECT_TRUE(tasks->_activeTaskIds.empty());
  // Nothing was drawn, so nothing may be saved. The key stays absent and a later start can still
  // draw a first batch.
  EXPECT_FALSE(engine::SaveFile::KeyExists(TaskManager::SAVE_KEY_ACTIVE));
}

TEST_F(TaskManagerTest, ARowShowsItsStateAndCallsItsCollectActionOnce) {
  // The row is used here without a task manager, with a lambda in the place of the manager's
  // collect action.
  engine::GameObject* object = engine::Assets::InstantiateTemplate(rowTemplate);
  TaskItemUi* row = object->GetComponent<TaskItemUi>();
  int clicks = 0;
  row->onCollectClicked = [&](TaskItemUi&) { ++clicks; };
  TaskProgress progress = Record("ChopTrees:4", TaskType::ChopTrees, 3);
  TaskDataRef data = Task(TaskType::ChopTrees, 4, 25);
  row->SetUp(data, progress);
  row->SetUp(data, progress);  // set up twice: still one listener
  EXPECT_EQ(row->fillerText->text, "(3/4)");
  EXPECT_EQ(row->rewardText->text, "25 XP");
  // 3 of 4 gives a fill of 0.75.
  EXPECT_FLOAT_EQ(row->fillerImg->fillAmount, 0.75f);
  EXPECT_FALSE(row->collectButton->interactable);
  // The row applies the cap itself: 9 against a target of 4 shows as 4 and makes the button
  // interactable.
  row->SetProgress(9);
  EXPECT_EQ(row->Progress().completedCount, 4);
  EXPECT_TRUE(row->collectButton->interactable);
  row->collectButton->Press();
  // One press gives one call even after two SetUp calls. A listener added by each SetUp would make
  // this 2.
  EXPECT_EQ(clicks, 1);
  // A claimed record shows the progress part even at 4 of 4, since "complete" means ready to
  // collect and not just finished.
  progress.completedCount = 4;
  progress.rewardClaimed = true;
  row->Refresh(progress);
  EXPECT_FALSE(row->collectButton->interactable);
  EXPECT_FALSE(row->completeObj->activeSelf());
  EXPECT_TRUE(row->progressObj->activeSelf());

  // A target of 0 would make the fill 0 divided by 0. The row has to show an empty bar instead.
  row->SetUp(Task(TaskType::EarnCash, 0), Record("EarnCash:0", TaskType::EarnCash, 0));
  EXPECT_FLOAT_EQ(row->fillerImg->fillAmount, 0.0f);
}

TEST_F(TaskManagerTest, TheDebuggerFeedsCashTreesAndAreasByKeyAndByCall) {
  TaskManager* tasks = MakeManager({Task(TaskType::EarnCash, 50), Task(TaskType::ChopTrees, 50),
                                    Task(TaskType::UnlockArea, 50)});
  auto* debugger = world().CreateObject("Debug")->AddComponent<TaskEventsDebugger>();
  // The target of 50 on each task is far above what the keys and calls add up to, so no count is
  // capped.
  debugger->taskManager = tasks;
  auto& input = world().Service<engine::InputSystem>();
  for (engine::KeyCode key :
       {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2, engine::KeyCode::Alpha3}) {
    // A frame runs while the key is down and another after its release, so each key is seen as one
    // separate press and adds 1 to its task.
    input.FeedKey(key, true);
    Frames(1);
    input.FeedKey(key, false);
    Frames(1);
  }
  // Added to the 1 from each key press, the calls give 1 + 4 = 5 coins and still 1 tree, because
  // -2 is ignored. Areas reach 2, because UnlockArea counts one per call whatever number it is
  // given.
  debugger->EarnCoins(4);
  debugger->ChopTrees(-2);
  debugger->UnlockArea(7);
  EXPECT_EQ(Row(*tasks, "EarnCash:50")->Progress().completedCount, 5);
  EXPECT_EQ(Row(*tasks, "ChopTrees:50")->Progress().completedCount, 1);
  EXPECT_EQ(Row(*tasks, "UnlockArea:50")->Progress().completedCount, 2);
}

// The regions report every type but the upgrades (not built yet), so the draw holds only those
// and a new player's first batch cannot be stuck on a task nothing reports; the definitions of
// the upgrade tasks stay authored for when upgrades exist.
TEST_F(TaskManagerTest, TheShippedDatabaseCoversEveryReportedTypeWithDistinctIds) {
  auto database = engine::AssetRef<TaskDatabase>::Load("data/tasks.json");
  ASSERT_TRUE(database);
  std::set<std::string> ids;
  // Reading a type that has no task adds it with a count of 0, so the loops below can ask for any
  // type without a lookup first.
  std::map<TaskType, int> counts;
  for (const TaskDataRef& task : database->tasks) {
    ASSERT_TRUE(task);
    // The insert fails on an id that was seen before. Two tasks with one id would share a single
    // progress record and a single claim.
    EXPECT_TRUE(ids.insert(task->GetId()).second) << task->GetId();
    EXPECT_GE(task->maxCount, 1);
    EXPECT_GT(task->rewardAmount, 0);
    ++counts[task->type];
  }
  // Relies on the order of the enum: the types before UpgradePlayer are the reported ones. A new
  // type placed among them must get at least two tasks in the database.
  for (int t = 0; t < static_cast<int>(TaskType::UpgradePlayer); ++t)
    EXPECT_GE(counts[static_cast<TaskType>(t)], 2) << TaskTypeName(static_cast<TaskType>(t));
  // Runs up to and including UpgradeConverter. When a hook for one of these types is connected,
  // its tasks can join the database and this range has to shrink.
  for (int t = static_cast<int>(TaskType::UpgradePlayer);
       t <= static_cast<int>(TaskType::UpgradeConverter); ++t) {
    const std::string name(TaskTypeName(static_cast<TaskType>(t)));
    EXPECT_EQ(counts[static_cast<TaskType>(t)], 0) << name << " is drawn but nothing reports it";
    // The definitions are looked up by id in their own file, for example "UpgradePlayer:1", so
    // they are checked although the database does not list them.
    auto definition = engine::AssetRef<TaskData>::Load("data/task_items.json", name + ":1");
    ASSERT_TRUE(definition) << name;
    EXPECT_EQ(definition->type, static_cast<TaskType>(t));
  }
}

}  // namespace
}  // namespace woodyard
