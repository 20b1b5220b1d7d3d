// TaskItemUi: the row's set-up and its visuals.
#include "game/ui/task_item_ui.h"

#include <algorithm>
#include <string>

namespace woodyard {

// Fills one task row from its data and a stored progress, and redraws it when that progress
// changes. SetUp has to come first, because RefreshVisuals does nothing without data. A collect
// click only passes the row to onCollectClicked; the row itself doesn't mark the reward as
// claimed.
void TaskItemUi::SetUp(const TaskDataRef& data, const TaskProgress& progress) {
  data_ = data;
  progress_ = progress;
  if (engine::Text* text = statementText.get()) text->SetText(data ? data->statement : "");
  if (engine::Image* image = iconImg.get(); image && data && !data->icon.empty())
    image->sprite = data->icon;
  RefreshVisuals();
  if (engine::Button* button = collectButton.get()) {
    // A row may be set up again; without this, each SetUp would add a listener and one click would
    // be reported several times.
    button->onClick.RemoveAllListeners();
    engine::Ref<TaskItemUi> self(this);
    button->onClick.AddListener([self] {
      TaskItemUi* row = self.get();
      if (row && row->onCollectClicked) row->onCollectClicked(*row);
    });
  }
}

void TaskItemUi::SetProgress(int newCompleted) {
  const int maxCount = data_ ? data_->maxCount : 0;
  // With a maxCount of 5, 7 becomes 5 and -1 becomes 0. The inner max keeps the upper bound from
  // dropping below 0, which std::clamp does not allow.
  progress_.completedCount = std::clamp(newCompleted, 0, std::max(maxCount, 0));
  RefreshVisuals();
}

void TaskItemUi::Refresh(const TaskProgress& progress) {
  progress_ = progress;
  RefreshVisuals();
}

bool TaskItemUi::IsDone() const {
  return data_ && progress_.completedCount >= data_->maxCount;
}

void TaskItemUi::RefreshVisuals() {
  if (!data_) return;
  const int maxCount = data_->maxCount;
  const int completed = progress_.completedCount;
  if (engine::Image* fill = fillerImg.get()) {
    const float amount =
        maxCount <= 0 ? 0.0f : static_cast<float>(completed) / static_cast<float>(maxCount);
    fill->SetFillAmount(std::clamp(amount, 0.0f, 1.0f));
  }
  if (engine::Text* text = fillerText.get())
    text->SetText("(" + std::to_string(completed) + "/" + std::to_string(maxCount) + ")");
  if (engine::Text* text = rewardText.get())
    text->SetText(std::to_string(data_->rewardAmount) + " XP");
  const bool ready = IsReady();
  if (engine::GameObject* o = completeObj.get()) o->SetActive(ready);
  if (engine::GameObject* o = progressObj.get()) o->SetActive(!ready);
  if (engine::Button* button = collectButton.get()) button->interactable = ready;
}

}  // namespace woodyard
