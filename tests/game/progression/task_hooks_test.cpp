// The real task list counts what gameplay reports: money collected over the pile reaches the
// shown EarnCash task.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/assets/assets.h"
#include "engine/engine_components.h"
#include "engine/ui/ui_registration.h"
#include "game/progression/task_manager.h"
#include "game/register_game.h"
#include "game/ui/task_item_ui.h"
#include "tests/game/production/carry_fixture.h"

namespace woodyard::production_test::carry {
namespace {

// A temporary row template and a one-task database feed a real TaskManager, which is created next
// to the fixture's worker and money pile. Collecting the pile through the worker's inventory must
// then reach the manager's EarnCash row without the test calling any task hook itself.
class TaskHooksTest : public CarryTest {
 protected:
  TaskHooksTest() {
    engine::Assets::Init();
    engine::RegisterEngineComponents();
    engine::RegisterUiComponents();
    RegisterGameComponents();
    // The process id in the name keeps test processes that run at the same time from overwriting
    // or deleting each other's template.
    rowFile = std::filesystem::temp_directory_path() /
              ("woodyard-task-row-" + std::to_string(::getpid()) + ".json");
    std::ofstream(rowFile) << R"({ "name": "Row", "components": [ { "type": "TaskItemUi" } ] })";
  }
  ~TaskHooksTest() override {
    // The overload with an error code is used because a throw from a destructor would end the test
    // program.
    std::error_code ec;
    std::filesystem::remove(rowFile, ec);
  }
  std::filesystem::path rowFile;
};

TEST_F(TaskHooksTest, CollectedMoneyCountsTowardsTheShownCashTask) {
  auto task = std::make_shared<TaskData>();
  task->type = TaskType::EarnCash;
  task->maxCount = 25;
  auto database = std::make_shared<TaskDatabase>();
  database->tasks = {TaskDataRef(task, "test", nullptr)};
  // The database and the row template are set before the batch ends, because the manager is
  // expected to have its row as soon as EndBatch returns.
  world.BeginBatch();
  auto* real = world.CreateObject("RealTasks")->AddComponent<TaskManager>();
  real->taskDatabase = engine::AssetRef<TaskDatabase>(database, "test", nullptr);
  real->taskItemUiPrefab = engine::TemplateRef(rowFile.string());
  world.EndBatch();
  ASSERT_EQ(TaskManager::instance.get(), real);
  ASSERT_EQ(real->taskItemsInProgress.size(), 1u);

  Worker w = MakeWorker();
  Stacker* pile = FilledStacker(20, ResourceType::Money, moneyDef, 3, {0, 0, 6});
  w.inventory->CollectMoney(pile);
  const TaskItemUi& row = *real->taskItemsInProgress[0];
  EXPECT_EQ(row.Progress().completedCount, 25) << "30 collected, capped at the task's 25";
  EXPECT_TRUE(row.IsReady());
}

}  // namespace
}  // namespace woodyard::production_test::carry
