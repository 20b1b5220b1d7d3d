// Graphic: rect and colour helpers shared by images and texts.
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Answers where a graphic sits, which root canvas it belongs to and how opaque it ends up.
RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  Canvas* c = GetComponentInParent<Canvas>();
  return c ? c->rootCanvas() : nullptr;
}

Rect Graphic::ScreenRect() const {
  return UiSpace::Of(gameObject()).ScreenRect();
}

float Graphic::EffectiveAlpha() const {
  // An alpha of 0.8 under two groups at 0.5 gives 0.2.
  return Clamp01(color.a) * CanvasGroup::EffectiveAlpha(gameObject());
}

Color Graphic::EffectiveColor() const {
  // Works on a copy, so group fades never alter the stored colour.
  Color c = color;
  c.a = EffectiveAlpha();
  return c;
}

}  // namespace engine
