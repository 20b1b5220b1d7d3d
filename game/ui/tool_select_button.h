// ToolSelectButton: an on-screen button that makes one of the tractor's tools current; its mark
// shows while that tool is the current one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/production/tractor_tool.h"

namespace woodyard {

class TractorToolsManager;

class ToolSelectButton : public engine::Component {
 public:
  engine::Ref<TractorToolsManager> tractorToolsManager;
  TractorToolType toolType = TractorToolType::Saw;
  engine::Ref<engine::GameObject> selectedImg;

  // Bound to the button's click in the scene.
  void OnClick();
};

}  // namespace woodyard
