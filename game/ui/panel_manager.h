// PanelManager: the scene's first-in-first-out panel queue. Queued panels open one at a time, each
// only after the one before it has raised its close event, so at most one queued panel is open and
// panels open in the order they were added (the same panel added twice opens twice in a row).
#pragma once

#include <deque>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/ui/money_tree_reward_panel.h"
#include "game/ui/ui_panel.h"

namespace woodyard {

class PanelManager : public engine::Component {
 public:
  // Published in the creation step, so others may queue panels from their start step on.
  static inline engine::Ref<PanelManager> instance;

  // The offer OpenTreeRewardPanel fills and queues.
  engine::Ref<MoneyTreeRewardPanel> moneyTreeRewardPanel;
  std::deque<engine::Ref<UiPanel>> uiPanels;  // waiting to open
  engine::RoutineHandle panelOpenCoroutine;   // none while the queue is idle

  // Queues the panel and starts the opening routine when the queue is idle.
  void AddPanel(UiPanel* panel);
  // Fills the money-tree offer with `totalVal` and queues it.
  void OpenTreeRewardPanel(int totalVal);

  bool IsRunning() const { return routineRunning_; }

  void Awake() override;
  void OnDisable() override;

 private:
  engine::Routine PanelOpenRoutine();

  // Set before the routine starts: a panel's OpenPanel may queue another panel while the
  // routine's first step is still running, and that must not start a second routine.
  bool routineRunning_ = false;
  engine::Ref<UiPanel> currentPanel_;  // opened through the queue, its close not yet seen
  engine::ListenerId closeListener_ = 0;
};

}  // namespace woodyard
