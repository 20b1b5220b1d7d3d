// WorldAnchor: keeps a screen-space UI element over a point in the world (a pad's label, a stack's
// count): each frame it places its RectTransform's pivot where the main camera sees `target`
// plus `worldOffset`. The element sits directly under a root canvas; it hides (its scale goes to
// zero) while the point is behind the camera or the target is gone or inactive.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace woodyard {

class WorldAnchor : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Vec3 worldOffset;

  bool isShown() const { return shown_; }
  // Shown and inside the screen: the camera sees the anchored point.
  bool isOnScreen() const { return onScreen_; }

  void LateUpdate() override;

 private:
  // Looked up once: every label runs this each frame, and the lookups walk components and parents.
  engine::Ref<engine::RectTransform> rect_;
  engine::Ref<engine::Canvas> canvas_;
  bool shown_ = false;
  bool onScreen_ = false;
};

}  // namespace woodyard
