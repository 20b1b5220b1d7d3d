// Canvas: scale factor and root lookup.
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"

namespace engine {

// Works out how many screen pixels make one canvas unit, and finds the canvas at the head of a
// nested tree by walking up the parents.
float Canvas::ScaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
    return scaleFactor > 0 ? scaleFactor : 1.0f;
  }
  // Guards the divisions below; a zero or negative reference falls back to one pixel per unit.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  // Blending in log space keeps a 2x-wide, 0.5x-tall screen at scale 1 for match 0.5.
  const float logW = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  const float logH = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  // A 2160x1920 screen against 1080x1920 gives logs 1 and 0, so match 0 yields scale 2 and match 1
  // yields 1.
  return std::exp2(LerpUnclamped(logW, logH, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
  const float s = ScaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    // No early exit: the last canvas found is the highest.
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  }
  return root;
}

void Canvas::Awake() {
  if (World* w = World::Current()) w->Service<EventSystem>();
}

}  // namespace engine
