// PanelOpenTriggerPad: a pad that queues a panel once the worker stands still on it, and closes
// the panel when he walks off. Re-armed on every exit.
#pragma once

#include "engine/core/ref.h"
#include "game/production/trigger_pad.h"
#include "game/ui/ui_panel.h"

namespace woodyard {

class PanelOpenTriggerPad : public TriggerPad {
 public:
  engine::Ref<UiPanel> uiPanel;
  bool panelOpenCalled = false;

  void OnStay(engine::Collider& other) override;
  void OnExit(engine::Collider& other) override;
};

}  // namespace woodyard
