// ListLayout: children placed top-down.
#include "game/ui/list_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace woodyard {

// Positions are rebuilt every frame, so size and visibility changes need no notification. Inactive
// children take no space.
void ListLayout::LateUpdate() {
  float y = -paddingTop;
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& object = child->gameObject();
    if (!object.activeSelf()) continue;
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) continue;
    rect->anchoredPosition.y = y;
    // With padding 10, spacing 5 and a first height of 40, the children land at -10 and -55.
    y -= rect->rect().height + spacing;
  }
}

}  // namespace woodyard
