// Graphic: base of the UI elements that draw (Image, Text): a colour and whether it catches
// pointers. Its screen rect is its object's rect; its drawn alpha is its colour's alpha times the
// canvas groups above it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/rect.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;  // the root canvas above, or null
  Rect ScreenRect() const;
  float EffectiveAlpha() const;
  Color EffectiveColor() const;

  // Whether a screen point inside the rect hits this graphic; the rect test is done by the caller.
  virtual bool RaycastHits(Vec2 /*screenPoint*/) const { return true; }
};

}  // namespace engine
