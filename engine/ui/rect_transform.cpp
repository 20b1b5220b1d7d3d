// RectTransform: the layout walk from the root canvas down to an object.
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Computes UI rectangles on demand from the object hierarchy. UiSpace::Of collects the ancestors
// of an object, starts from the space of the top-most canvas, and applies each object's anchors,
// pivot and scale on the way down. The other methods read the resulting UiSpace, so none of them
// sees a stale rect, but each call repeats the walk.
constexpr int kMaxDepth = 64;  // deeper UI trees than this are a scene error

Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

// The canvas origin is the screen centre and its rect is centred there: a size of 800 by 600 gives
// local corners (-400, -300) and (400, 300).
UiSpace CanvasSpace(const Canvas& canvas) {
  UiSpace s;
  const float scale = canvas.ScaleFactor();
  const Vec2 size = canvas.size();
  s.origin = {static_cast<float>(Screen::width()) * 0.5f,
              static_cast<float>(Screen::height()) * 0.5f};
  s.scale = {scale, scale};
  s.local = Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
  s.valid = true;
  return s;
}

UiSpace ChildSpace(const UiSpace& parent, const GameObject& object) {
  const RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt) return parent;
  const Vec2 parentMin = parent.local.min();
  const Vec2 parentSize = parent.local.size();
  // Example on one axis: parent from -100 to 100, anchors 0 and 1, sizeDelta -20, pivot 0.5,
  // anchoredPosition 0. The span is 200, the size 180, the pivot sits at 0 and the local rect runs
  // from -90 to 90.
  const Vec2 anchorLo = parentMin + Mul(parentSize, rt->anchorMin);
  const Vec2 anchorHi = parentMin + Mul(parentSize, rt->anchorMax);
  const Vec2 span = anchorHi - anchorLo;
  const Vec2 size = span + rt->sizeDelta;
  const Vec2 pivotInParent = anchorLo + Mul(span, rt->pivot) + rt->anchoredPosition;
  const Vec3 ls = object.transform().localScale();

  UiSpace s;
  // The pivot is in parent units, so it is mapped with the parent's scale alone. The object's own
  // scale enters afterwards, which keeps the pivot fixed while the object scales.
  s.origin = parent.ToScreen(pivotInParent);
  s.scale = Mul(parent.scale, Vec2{ls.x, ls.y});
  s.local = Rect(-size.x * rt->pivot.x, -size.y * rt->pivot.y, size.x, size.y);
  s.valid = true;
  return s;
}

}  // namespace

bool UiSpace::ToLocal(Vec2 screen, Vec2* out) const {
  // Rejects a near-zero scale before the divisions below; on failure *out keeps its old value.
  if (!valid || std::fabs(scale.x) < 1e-12f || std::fabs(scale.y) < 1e-12f) return false;
  if (out) *out = {(screen.x - origin.x) / scale.x, (screen.y - origin.y) / scale.y};
  return true;
}

Rect UiSpace::ScreenRect() const {
  if (!valid) return {};
  const Vec2 a = ToScreen(local.min());
  const Vec2 b = ToScreen(local.max());
  // A negative scale swaps the mapped corners, so they are sorted again.
  return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                      {std::max(a.x, b.x), std::max(a.y, b.y)});
}

UiSpace UiSpace::Of(const GameObject& object) {
  const GameObject* chain[kMaxDepth];
  int n = 0;
  int root = -1;  // index of the top-most canvas in the chain
  for (const Transform* t = &object.transform(); t && n < kMaxDepth; t = t->parent()) {
    chain[n] = &t->gameObject();
    // Overwritten by each canvas further up, so nested canvases are laid out like ordinary
    // children.
    if (chain[n]->GetComponent<Canvas>()) root = n;
    ++n;
  }
  if (root < 0) return {};
  UiSpace s = CanvasSpace(*chain[root]->GetComponent<Canvas>());
  for (int i = root - 1; i >= 0; --i) s = ChildSpace(s, *chain[i]);
  return s;
}

Canvas* RectTransform::canvas() const {
  Canvas* c = GetComponentInParent<Canvas>();
  return c ? c->rootCanvas() : nullptr;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const GameObject* parent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
  // Example: size 300 in a 400-wide parent with anchors 0.25 and 0.75 gives sizeDelta.x = 300 -
  // 200 = 100.
  const Vec2 parentSize = parent ? UiSpace::Of(*parent).local.size() : Vec2{};
  if (axis == Axis::Horizontal) {
    sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
  } else {
    sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
  }
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vec2 screenPoint, Vec2* localPoint) {
  return rect.space().ToLocal(screenPoint, localPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vec2 screenPoint,
                                                              const Camera* /*camera*/,
                                                              Vec2* localPoint) {
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        Vec2 screenPoint) {
  const UiSpace s = rect.space();
  return s.valid && s.ScreenRect().Contains(screenPoint);
}

}  // namespace engine
