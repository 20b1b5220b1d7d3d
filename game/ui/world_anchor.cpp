// WorldAnchor: world point to canvas position.
#include "game/ui/world_anchor.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace woodyard {

// Projects a world point to screen pixels each frame and converts it to canvas units, keeping the
// rect and canvas it has found.
void WorldAnchor::LateUpdate() {
  engine::RectTransform* rect = rect_.get();
  if (!rect) {
    rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect_ = rect;
  }
  const engine::Canvas* canvas = canvas_.get();
  if (!canvas) {
    canvas_ = rect->canvas();
    canvas = canvas_.get();
  }
  const engine::Camera* camera = engine::Camera::main();
  const engine::GameObject* t = target.get();
  engine::Vec3 screen;
  shown_ = camera && t && canvas && t->activeInHierarchy();
  if (shown_) {
    screen = camera->WorldToScreenPoint(t->transform().position() + worldOffset);
    shown_ = screen.z > camera->nearClipPlane;
  }
  onScreen_ = shown_ && screen.x >= 0 && screen.y >= 0 &&
              screen.x <= static_cast<float>(camera->pixelWidth()) &&
              screen.y <= static_cast<float>(camera->pixelHeight());
  if (!shown_) {
    // Scaling to zero keeps the object active; an inactive one would get no LateUpdate and could
    // not show itself again.
    transform().SetLocalScale({0, 0, 0});
    return;
  }
  const float scale = canvas->ScaleFactor();
  // With both anchors in the canvas's lower-left corner, anchoredPosition is measured from there:
  // pixel x 960 at scale 2 becomes 480.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {0, 0};
  rect->anchoredPosition = {screen.x / scale, screen.y / scale};
  transform().SetLocalScale({1, 1, 1});
}

}  // namespace woodyard
