// TaskItemUi: one row of the HUD's task list: statement, icon, fill, "(3/5)", "10 XP", and the
// collect button, which is live only while the task is done and its reward not yet claimed.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progression/task_data.h"

namespace woodyard {

class TaskItemUi : public engine::Component {
 public:
  engine::Ref<engine::Image> iconImg;
  engine::Ref<engine::Image> fillerImg;
  engine::Ref<engine::Text> fillerText;
  engine::Ref<engine::Text> statementText;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::GameObject> progressObj;
  engine::Ref<engine::GameObject> completeObj;
  engine::Ref<engine::Button> collectButton;
  std::function<void(TaskItemUi&)> onCollectClicked;

  const TaskDataRef& Data() const { return data_; }
  const TaskProgress& Progress() const { return progress_; }

  void SetUp(const TaskDataRef& data, const TaskProgress& progress);
  void SetProgress(int newCompleted);
  void Refresh(const TaskProgress& progress);

  // Derived state the visuals show.
  bool IsDone() const;
  bool IsReady() const { return IsDone() && !progress_.rewardClaimed; }

 private:
  void RefreshVisuals();

  TaskDataRef data_;
  TaskProgress progress_;
};

}  // namespace woodyard
