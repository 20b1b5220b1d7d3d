// RectTransform: the layout of a UI object inside its parent's rect. Anchors are fractions of the
// parent rect; the pivot is a fraction of this rect; anchoredPosition places the pivot relative to
// the anchor point; sizeDelta is the size beyond the anchors' span. Values are canvas units and
// the root canvas maps them to screen pixels (origin bottom-left, y up). The object's transform
// localScale (x, y) scales the rect and its children around the pivot.
//
// Rects are computed on demand from the parent chain, so moving a parent or resizing the screen
// needs no invalidation. Objects without a RectTransform under a canvas pass their parent's rect
// through.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/rect.h"

namespace engine {

class Camera;
class Canvas;

// Maps an object's local UI units (origin at its pivot) to screen pixels.
struct UiSpace {
  Vec2 origin;         // screen position of the pivot
  Vec2 scale{1, 1};    // pixels per local unit on each axis
  Rect local;          // the object's rect around its pivot, in local units
  bool valid = false;  // false when no canvas lies above the object

  Vec2 ToScreen(Vec2 p) const { return {origin.x + p.x * scale.x, origin.y + p.y * scale.y}; }
  // False when an axis is scaled to zero.
  bool ToLocal(Vec2 screen, Vec2* out) const;
  Rect ScreenRect() const;

  // The space of any object: a canvas, a RectTransform, or a pass-through object.
  static UiSpace Of(const GameObject& object);
};

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // The rect around the pivot in local units (x, y is its lower-left corner).
  Rect rect() const { return space().local; }
  // The rect in screen pixels.
  Rect ScreenRect() const { return space().ScreenRect(); }
  UiSpace space() const { return UiSpace::Of(gameObject()); }
  Vec2 LocalToScreenPoint(Vec2 local) const { return space().ToScreen(local); }
  // The root canvas above this object, or null.
  Canvas* canvas() const;

  // Sets sizeDelta so that the rect's size on `axis` is `size` with the anchors as they are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Both anchors to one point (with sizeDelta as the size) or stretched to the parent's edges.
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
};

class RectTransformUtility {
 public:
  // The point in `rect`'s local units (origin at its pivot). Screen-space canvases only, so the
  // camera is not used. False when the rect is not under a canvas or is scaled to zero.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                 Vec2* localPoint);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                 const Camera* camera, Vec2* localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint);
};

}  // namespace engine
