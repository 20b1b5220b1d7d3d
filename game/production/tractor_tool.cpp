// TractorTool: switching the tool and its model.
#include "game/production/tractor_tool.h"

namespace woodyard {

void TractorTool::ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void TractorTool::Activate() {
  isActive = true;
  ShowObject(visual, true);
}

void TractorTool::Deactivate(bool disableVisual) {
  isActive = false;
  if (disableVisual) ShowObject(visual, false);
}

}  // namespace woodyard
