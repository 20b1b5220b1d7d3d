// PanelManager: the opening routine.
#include "game/ui/panel_manager.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace woodyard {
namespace {

struct Opening {
  bool closed = false;
};

}  // namespace

void PanelManager::Awake() {
  instance = this;
}

void PanelManager::AddPanel(UiPanel* panel) {
  uiPanels.push_back(panel);
  if (routineRunning_) return;
  routineRunning_ = true;
  engine::RoutineHandle handle = StartRoutine(PanelOpenRoutine());
  if (!handle) routineRunning_ = false;  // an inactive manager starts nothing; the panel waits
  // The routine may already have ended in its first step (every panel closed itself).
  panelOpenCoroutine = routineRunning_ ? handle : engine::RoutineHandle{};
}

void PanelManager::OpenTreeRewardPanel(int totalVal) {
  MoneyTreeRewardPanel* panel = moneyTreeRewardPanel.get();
  if (!panel) {
    engine::LogWarning("PanelManager: no money tree reward panel set, offer of " +
                       std::to_string(totalVal) + " not shown");
    return;
  }
  panel->SetPanel(totalVal);
  AddPanel(panel);
}

void PanelManager::OnDisable() {
  // Disabling stops the routine; the next AddPanel starts a new one.
  if (UiPanel* panel = currentPanel_.get()) panel->onClose.RemoveListener(closeListener_);
  currentPanel_.reset();
  closeListener_ = 0;
  routineRunning_ = false;
  panelOpenCoroutine = {};
}

engine::Routine PanelManager::PanelOpenRoutine() {
  for (;;) {
    if (uiPanels.empty()) {
      panelOpenCoroutine = {};
      routineRunning_ = false;
      co_return;
    }
    engine::Ref<UiPanel> panel = uiPanels.front();
    uiPanels.pop_front();
    UiPanel* open = panel.get();
    if (!open) {
      engine::LogWarning("PanelManager: skipped a queued panel that no longer exists");
      continue;
    }
    const std::string name = open->gameObject().name;
    engine::Log("Panel Opened: " + name);

    // The close listener goes on before OpenPanel runs, so a panel that closes itself inside its
    // own OpenPanel is seen as closed instead of holding the queue for good.
    auto opening = std::make_shared<Opening>();
    currentPanel_ = panel;
    closeListener_ = open->onClose.AddListener([opening] { opening->closed = true; }, this);
    open->OpenPanel();

    // A panel destroyed while open can never close; it lets the queue go on. The condition is a
    // named local: g++ 12 destroys a lambda temporary inside a co_await twice, which would drop
    // one reference to `opening` too many and free it under the close listener.
    auto closedOrGone = [opening, panel] { return opening->closed || !panel; };
    co_await engine::WaitUntil(closedOrGone);

    if (UiPanel* closed = panel.get()) closed->onClose.RemoveListener(closeListener_);
    engine::Log("Panel Closed: " + name);
    currentPanel_.reset();
    closeListener_ = 0;
  }
}

}  // namespace woodyard
