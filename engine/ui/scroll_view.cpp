// ScrollView: content placement in screen pixels, converted back to the content's local units.
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {
namespace {

// Moves a content rect behind a viewport and reports where it stands. Both rects are compared in
// screen pixels, so differing scales don't matter, and MoveContent turns the resulting shift back
// into layout units. The setters and OnDrag both end there, then send the recomputed position
// through onValueChanged.
float Axis(Vec2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

const GameObject& ScrollView::viewportObject() const {
  const RectTransform* v = viewport.get();
  return v ? v->gameObject() : gameObject();
}

Rect ScrollView::ViewportScreenRect() const {
  return UiSpace::Of(viewportObject()).ScreenRect();
}

// Divides the distance from content min to viewport min by the hidden length. With the viewport at
// 0 and 100 long, and the content at -150 and 400 long, this is 150 / 300 = 0.5.
float ScrollView::Normalized(int axis) const {
  const RectTransform* c = content.get();
  if (!c) return 0.0f;
  const Rect view = ViewportScreenRect();
  const Rect box = c->ScreenRect();
  const float hidden = Axis(box.size(), axis) - Axis(view.size(), axis);
  // Content that fits has no scroll range to divide by, so the result is just one end or the
  // other.
  if (hidden <= 0) return Axis(view.min(), axis) > Axis(box.min(), axis) ? 1.0f : 0.0f;
  return (Axis(view.min(), axis) - Axis(box.min(), axis)) / hidden;
}

Vec2 ScrollView::normalizedPosition() const {
  return {Normalized(0), Normalized(1)};
}

bool ScrollView::SetNormalized(int axis, float value) {
  const RectTransform* c = content.get();
  if (!c) return false;
  const Rect view = ViewportScreenRect();
  const Rect box = c->ScreenRect();
  const float hidden = Axis(box.size(), axis) - Axis(view.size(), axis);
  // Inverse of Normalized: 0.5 with 300 hidden pixels puts the content min 150 below the viewport
  // min. Content that fits is aligned to the viewport min.
  const float wantMin = Axis(view.min(), axis) - Clamp01(value) * std::max(hidden, 0.0f);
  const float shift = wantMin - Axis(box.min(), axis);
  if (shift == 0) return false;
  MoveContent(axis == 0 ? Vec2{shift, 0} : Vec2{0, shift});
  return true;
}

void ScrollView::MoveContent(Vec2 screenDelta) {
  RectTransform* c = content.get();
  if (!c) return;
  const Transform* parent = c->transform().parent();
  const UiSpace ps = parent ? UiSpace::Of(parent->gameObject()) : UiSpace{};
  if (!ps.valid || ps.scale.x == 0 || ps.scale.y == 0) return;
  // anchoredPosition is in the parent's units, so the parent's scale applies, not the content's
  // own: at scale 2, 10 pixels become 5 units.
  c->anchoredPosition += Vec2{screenDelta.x / ps.scale.x, screenDelta.y / ps.scale.y};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  // The non-short-circuit | makes both axes run; || would skip the vertical one whenever the
  // horizontal one moved. Listeners get one call for both.
  const bool moved = SetNormalized(0, position.x) | SetNormalized(1, position.y);
  if (moved) onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
  if (SetNormalized(0, x)) onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
  if (SetNormalized(1, y)) onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::OnBeginDrag(PointerEventData& /*eventData*/) {
  dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& eventData) {
  const RectTransform* c = content.get();
  if (!c || !isActiveAndEnabled()) return;
  const Rect view = ViewportScreenRect();
  const Rect box = c->ScreenRect();
  Vec2 d{horizontal ? eventData.delta.x : 0.0f, vertical ? eventData.delta.y : 0.0f};
  // Keep the content covering the viewport: stop at either end, and don't move what fits.
  for (int axis = 0; axis < 2; ++axis) {
    float& v = axis == 0 ? d.x : d.y;
    const float hidden = Axis(box.size(), axis) - Axis(view.size(), axis);
    if (hidden <= 0) {
      v = 0;
      continue;
    }
    const float lo = Axis(view.min(), axis) - hidden;  // content min at the far end
    const float hi = Axis(view.min(), axis);
    // Clamps the target position, then takes the remaining step: with lo -300 and the content at
    // -290, a drag of -20 becomes -10.
    v = std::clamp(Axis(box.min(), axis) + v, lo, hi) - Axis(box.min(), axis);
  }
  if (d == Vec2{}) return;
  MoveContent(d);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::OnEndDrag(PointerEventData& /*eventData*/) {
  dragging_ = false;
}

}  // namespace engine
