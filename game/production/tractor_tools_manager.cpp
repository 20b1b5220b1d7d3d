// TractorToolsManager: selection, the control hooks and the button marks.
#include "game/production/tractor_tools_manager.h"

#include <string>

#include "engine/core/log.h"
#include "game/progression/tutorial_manager.h"
#include "game/ui/tool_select_button.h"

namespace woodyard {
namespace {

// The tutorial step in which the player picks the vacuum.
constexpr int kPickVacuumTutorialStep = 2;

}  // namespace

// Empty entries are skipped, and of two tools with the same type only the first in the list is
// found.
TractorTool* TractorToolsManager::FindTool(TractorToolType toolType) const {
  for (const auto& entry : tools) {
    TractorTool* tool = entry.get();
    if (tool && tool->type == toolType) return tool;
  }
  return nullptr;
}

void TractorToolsManager::Start() {
  for (const auto& entry : tools) {
    if (TractorTool* tool = entry.get()) tool->Deactivate(/*disableVisual=*/true);
  }
  // Runs after the loop has hidden every model, so only the default tool's shows, and before
  // Subscribe, so the first control event already finds a current tool.
  SelectDefaultTool();
  Subscribe();
}

void TractorToolsManager::OnEnable() {
  // The first subscription belongs to the start step, which has run once hasStarted holds.
  if (hasStarted()) Subscribe();
}

void TractorToolsManager::OnDisable() {
  Unsubscribe();
}

void TractorToolsManager::Subscribe() {
  // Dropping the old handlers first keeps a repeated call from registering them twice, and lets a
  // changed `controllable` take over.
  Unsubscribe();
  Controllable* target = controllable.get();
  if (!target) {
    engine::LogWarning("TractorToolsManager " + gameObject().Path() +
                       ": no controllable, so the tools never switch on");
    return;
  }
  target->onDeactivateControl.Add([this] { DeactivateCurrentTool(); }, this);
  target->onActivateControl.Add([this] { ActivateCurrentTool(); }, this);
  subscribedTo_ = target;
}

void TractorToolsManager::Unsubscribe() {
  // Goes by the object actually subscribed to, since `controllable` may have been reassigned in
  // the meantime.
  if (Controllable* target = subscribedTo_.get()) {
    target->onDeactivateControl.RemoveOwner(this);
    target->onActivateControl.RemoveOwner(this);
  }
  subscribedTo_.reset();
}

void TractorToolsManager::DeactivateCurrentTool() {
  if (TractorTool* tool = currentTool.get()) tool->Deactivate(/*disableVisual=*/false);
}

void TractorToolsManager::ActivateCurrentTool() {
  if (TractorTool* tool = currentTool.get()) tool->Activate();
}

// Switches the tool on without asking whether the tractor is under control. Passing the current
// tool again is allowed: it is hidden and deactivated, then activated and shown. `currentTool`
// must be set before the buttons are refreshed, as their marks are compared with it.
void TractorToolsManager::SelectTool(TractorTool* tool) {
  if (!tool) return;
  if (tool->type == TractorToolType::Vacuum) TutorialManager::CompleteStep(kPickVacuumTutorialStep);
  if (TractorTool* previous = currentTool.get()) previous->Deactivate(/*disableVisual=*/true);
  currentTool = tool;
  tool->Activate();
  SetToolButtons();
}

void TractorToolsManager::SelectTool(TractorToolType toolType) {
  if (TractorTool* current = currentTool.get(); current && current->type == toolType) return;
  TractorTool* tool = FindTool(toolType);
  if (!tool) {
    engine::LogWarning("TractorToolsManager " + gameObject().Path() + ": no tool of type " +
                       std::to_string(static_cast<int>(toolType)));
    return;
  }
  SelectTool(tool);
  SetToolButtons();
}

// Calls the pointer overload directly, so the steps run even when the default is already current.
// With no tool of the default type, the current tool stays and only the marks are refreshed.
void TractorToolsManager::SelectDefaultTool() {
  TractorTool* tool = FindTool(defaultTool);
  if (!tool) {
    SetToolButtons();
    return;
  }
  SelectTool(tool);
  SetToolButtons();
  // SelectTool has just activated the tool. Going from Vacuum to Saw, the vacuum is hidden, the
  // saw is switched on, and this turns the saw off with its model still visible.
  tool->Deactivate(/*disableVisual=*/false);
}

void TractorToolsManager::SetToolButtons() {
  TractorTool* current = currentTool.get();
  for (const auto& entry : toolButtons) {
    ToolSelectButton* button = entry.get();
    if (!button) continue;
    if (engine::GameObject* mark = button->selectedImg.get()) {
      // With no current tool the test is false for every button, so all marks are cleared.
      mark->SetActive(current && button->toolType == current->type);
    }
  }
}

}  // namespace woodyard
