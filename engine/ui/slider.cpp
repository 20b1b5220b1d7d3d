// Slider: value clamping, pointer mapping and fill/handle layout.
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {
namespace {

// Keeps a number inside a range and ties it to pointer input and to two optional rects. A press or
// drag is converted to a 0..1 fraction, then to a value that SetValue clamps, lays out and
// announces. LateUpdate compares the value with the last one laid out, so direct writes to the
// field still reach the visuals, without a notification.
bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
int AxisOf(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
float& AxisValue(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

float Slider::Clamped(float v) const {
  // The range may be given inverted, while std::clamp requires lo <= hi.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  const float next = Clamped(v);
  // Compares after clamping and rounding, so dragging past an end or within one whole step doesn't
  // notify again.
  if (next == value) return;
  value = next;
  UpdateVisuals();
  onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamped(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Also works for an inverted range: min 10, max 0 and value 7.5 give -2.5 / -10 = 0.25.
  return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
  SetValue(LerpUnclamped(minValue, maxValue, Clamp01(t)));
}

void Slider::OnEnable() {
  UpdateVisuals();
}

// The value may also be written straight into the field (scene loading, scenario `set`).
void Slider::LateUpdate() {
  if (value != shownValue_) UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  ValueFromPointer(eventData);
}
void Slider::OnDrag(PointerEventData& eventData) {
  ValueFromPointer(eventData);
}

void Slider::ValueFromPointer(const PointerEventData& eventData) {
  if (!IsInteractable()) return;
  const UiSpace space = UiSpace::Of(gameObject());
  Vec2 local;
  if (!space.ToLocal(eventData.position, &local)) return;
  const int axis = AxisOf(direction);
  Vec2 min = space.local.min();
  Vec2 size = space.local.size();
  const float length = AxisValue(size, axis);
  if (length <= 0) return;
  // Example: a 200-wide rect with a centred pivot starts at -100, so local x 50 gives 150 / 200 =
  // 0.75, or 0.25 when reversed.
  float t = Clamp01((AxisValue(local, axis) - AxisValue(min, axis)) / length);
  if (Reversed(direction)) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
  shownValue_ = value;
  const int axis = AxisOf(direction);
  const float t = normalizedValue();
  const bool reversed = Reversed(direction);
  if (RectTransform* fill = fillRect.get()) {
    Vec2 lo = fill->anchorMin;
    Vec2 hi = fill->anchorMax;
    // A reversed fill grows from the far edge: t = 0.25 spans anchors 0.75 to 1. Anchors on the
    // other axis are kept.
    AxisValue(lo, axis) = reversed ? 1.0f - t : 0.0f;
    AxisValue(hi, axis) = reversed ? 1.0f : t;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed ? 1.0f - t : t;
    Vec2 lo = handle->anchorMin;
    Vec2 hi = handle->anchorMax;
    AxisValue(lo, axis) = at;
    AxisValue(hi, axis) = at;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

}  // namespace engine
