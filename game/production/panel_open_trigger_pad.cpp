// PanelOpenTriggerPad: waits for the worker to stand still, then queues its panel.
#include "game/production/panel_open_trigger_pad.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/control/movement_input.h"
#include "game/ui/panel_manager.h"

namespace woodyard {

void PanelOpenTriggerPad::OnStay(engine::Collider& other) {
  OnStayEvent.Invoke();
  UiPanel* panel = uiPanel.get();
  if (!panel) {
    // Nothing to open; said once per stay rather than every frame.
    if (!panelOpenCalled)
      engine::LogWarning("PanelOpenTriggerPad " + gameObject().Path() + ": no panel set");
    panelOpenCalled = true;
    return;
  }
  if (panel->isOpen || panelOpenCalled) return;

  MovementInput* input = other.GetComponent<MovementInput>();
  if (!input) {
    engine::LogWarning("PanelOpenTriggerPad " + gameObject().Path() + ": the input component of '" +
                       other.gameObject().name + "' is null");
    return;
  }
  // The panel waits until the worker stands still; contacts run before Update, so read this
  // frame's stick first.
  input->Poll();
  if (input->_movementInputDetected) return;

  engine::Log("Area_PanelOpenTriggerPad");
  panelOpenCalled = true;
  if (PanelManager* panels = PanelManager::instance.get()) panels->AddPanel(panel);
}

void PanelOpenTriggerPad::OnExit(engine::Collider& other) {
  TriggerPad::OnExit(other);
  panelOpenCalled = false;
  if (UiPanel* panel = uiPanel.get()) panel->ClosePanel();
}

}  // namespace woodyard
