// TractorToolsManager: which of the tractor's tools is current, and the switch that turns it on
// while the tractor is under control and off when it loses control. The default tool is chosen
// at start and whenever the player leaves the tractor; the on-screen tool buttons mark the
// current tool.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/control/controllable.h"
#include "game/control/default_tool_selector.h"
#include "game/production/tractor_tool.h"

namespace woodyard {

class ToolSelectButton;

class TractorToolsManager : public engine::Component, public DefaultToolSelector {
 public:
  engine::Ref<Controllable> controllable;  // the tractor's
  TractorToolType defaultTool = TractorToolType::Saw;
  std::vector<engine::Ref<TractorTool>> tools;  // searched in this order
  engine::Ref<TractorTool> currentTool;
  std::vector<engine::Ref<ToolSelectButton>> toolButtons;

  // Nothing happens for the type already current or for a type no tool has.
  void SelectTool(TractorToolType toolType);
  void SelectTool(TractorTool* tool);
  // The default tool becomes current with its model shown, inactive until the tractor next gains
  // control.
  void SelectDefaultTool() override;
  void SetToolButtons();
  TractorTool* GetCurrentTool() const { return currentTool.get(); }

  void DeactivateCurrentTool();
  void ActivateCurrentTool();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  TractorTool* FindTool(TractorToolType toolType) const;
  void Subscribe();
  void Unsubscribe();

  // The control hooks are heard from the start step on, and again after every re-enable.
  engine::Ref<Controllable> subscribedTo_;
};

}  // namespace woodyard
