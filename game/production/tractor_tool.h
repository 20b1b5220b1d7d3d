// TractorTool: base of the tractor's interchangeable tools (saw, vacuum, drill). A tool is the
// current one or not, and active or not: only the current tool is ever active, and only while the
// tractor is under control (TractorToolsManager switches it). Its model shows while it is current.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace woodyard {

enum class TractorToolType { Saw = 0, Vacuum = 1, Drill = 2 };

class TractorTool : public engine::Component {
 public:
  TractorToolType type = TractorToolType::Saw;
  bool isActive = false;  // the per-frame step runs
  engine::Ref<engine::GameObject> visual;

  virtual void Activate();
  virtual void Deactivate(bool disableVisual);

 protected:
  static void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown);
};

}  // namespace woodyard
