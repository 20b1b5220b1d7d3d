// OnScreenJoystick and OnScreenFloatingJoystick: the stick maths and the pointer flow.
#include "game/control/on_screen_joystick.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace woodyard {

using engine::Vec2;

namespace {

// Turns pointer positions into a stick value and moves the handle to match. A drag is scaled by
// the background's radius, limited to the allowed axes, then passed through the dead zone and the
// rim limit before the handle is placed. The result stays in the shared input field, which
// Direction reads with optional snapping. The floating variant places and shows the background
// first, lets the base class compute the value, and sends it on last.
constexpr Vec2 kCentre{0.5f, 0.5f};

Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

// Offset over radius on one axis; a radius of zero (or anything that gives no finite share)
// reads as the centre.
float Share(float offset, float radius) {
  // Floating-point division by zero gives infinity or NaN, which the check below turns into 0 so
  // that neither reaches the stick value.
  const float v = offset / radius;
  return std::isfinite(v) ? v : 0.0f;
}

// Unsigned angle in degrees; 0 when either vector has no length.
float AngleBetween(Vec2 a, Vec2 b) {
  const float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the ratio slightly past 1 for parallel vectors, and acos would then return
  // NaN; the clamp prevents that.
  return std::acos(std::clamp(Vec2::Dot(a, b) / denom, -1.0f, 1.0f)) * engine::kRad2Deg;
}

}  // namespace

void OnScreenJoystick::SetHandleRange(float value) {
  handleRange = std::fabs(value);
}

void OnScreenJoystick::SetDeadZone(float value) {
  deadZone = std::fabs(value);
}

void OnScreenJoystick::Start() {
  // Passing the scene's own values through the setters drops a negative sign, so -0.2 becomes 0.2.
  SetHandleRange(handleRange);
  SetDeadZone(deadZone);
  baseRect = GetComponent<engine::RectTransform>();
  canvas = GetComponentInParent<engine::Canvas>();
  if (!canvas) engine::LogError(kNoCanvasError);

  // OnDrag takes the background's origin as its centre, which holds only with a centred pivot.
  if (engine::RectTransform* bg = background.get()) bg->pivot = kCentre;
  if (engine::RectTransform* knob = handle.get()) {
    // With anchors and pivot centred, the anchored position is an offset from the middle of the
    // parent rectangle, so zero means at rest.
    knob->anchorMin = kCentre;
    knob->anchorMax = kCentre;
    knob->pivot = kCentre;
    knob->anchoredPosition = {};
  }
}

void OnScreenJoystick::OnPointerDown(engine::PointerEventData& eventData) {
  OnDrag(eventData);
}

void OnScreenJoystick::OnDrag(engine::PointerEventData& eventData) {
  engine::Canvas* c = canvas.get();
  engine::RectTransform* bg = background.get();
  if (!c || !bg) return;
  // Canvases here all draw in screen space, so there is never a canvas camera to refresh.
  cam.reset();

  const Vec2 position = bg->space().origin;  // the background's centre on screen
  const Vec2 radius = bg->rect().size() * 0.5f;
  const float scale = c->rootCanvas()->ScaleFactor();
  // The radius is in canvas units and the pointer in screen pixels, hence the scale. With a radius
  // of 100 and a scale of 2, a finger 50 pixels to the right gives 50 / 200 = 0.25, and a handle
  // range of 1 puts the handle 25 units out.
  input = {Share(eventData.position.x - position.x, radius.x * scale),
           Share(eventData.position.y - position.y, radius.y * scale)};
  // The locked axis is cleared before the length is taken, so sideways drift cannot lift the stick
  // out of the dead zone.
  FormatInput();
  HandleInput(input.Magnitude(), input.Normalized(), radius, cam.get());
  if (engine::RectTransform* knob = handle.get()) {
    knob->anchoredPosition = {radius.x * input.x * handleRange, radius.y * input.y * handleRange};
  }
}

void OnScreenJoystick::HandleInput(float magnitude, Vec2 normalised, Vec2 /*radius*/,
                                   const engine::Camera* /*camera*/) {
  // The comparison is strict: with a dead zone of 0.2, a length of 0.2 reads as 0, 0.5 stays as it
  // is and 1.5 is cut to 1.
  if (magnitude > deadZone) {
    if (magnitude > 1.0f) input = normalised;
  } else {
    input = {};
  }
}

void OnScreenJoystick::FormatInput() {
  if (axisOptions == JoystickAxes::Horizontal) input.y = 0.0f;
  if (axisOptions == JoystickAxes::Vertical) input.x = 0.0f;
}

float OnScreenJoystick::SnapFloat(float value, JoystickAxes snapAxis) const {
  // Zero has no sign to snap to; without this exit a released stick would snap to -1.
  if (value == 0.0f) return value;
  const float sign = value > 0.0f ? 1.0f : -1.0f;
  if (axisOptions != JoystickAxes::Both) return sign;
  // The angle is measured from straight up. For input (0.3, 0.9) it is about 18.4 degrees, so the
  // horizontal part snaps to 0 and the vertical part to 1.
  const float angle = AngleBetween(input, Vec2{0.0f, 1.0f});
  if (snapAxis == JoystickAxes::Horizontal) return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
  if (snapAxis == JoystickAxes::Vertical) return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
  return value;
}

void OnScreenJoystick::OnPointerUp(engine::PointerEventData& /*eventData*/) {
  if (!placed()) return;
  input = {};
  if (engine::RectTransform* knob = handle.get()) knob->anchoredPosition = {};
}

Vec2 OnScreenJoystick::ScreenPointToAnchoredPosition(Vec2 screenPosition) const {
  engine::RectTransform* base = baseRect.get();
  engine::RectTransform* bg = background.get();
  Vec2 local;
  if (!base || !bg ||
      !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*base, screenPosition,
                                                                        cam.get(), &local)) {
    return {};
  }
  const Vec2 size = base->rect().size();
  // Adding pivot times size measures the point from the base's lower-left corner, and subtracting
  // anchorMax times size measures it from the anchor. For a 400 by 200 base with a centred pivot
  // and the anchor at (0, 0), local (-100, 0) becomes (100, 100).
  return local - Mul(bg->anchorMax, size) + Mul(base->pivot, size);
}

void OnScreenFloatingJoystick::Start() {
  OnScreenJoystick::Start();
  if (engine::RectTransform* bg = background.get()) bg->gameObject().SetActive(false);
}

void OnScreenFloatingJoystick::OnPointerDown(engine::PointerEventData& eventData) {
  if (!placed()) return;
  if (engine::RectTransform* bg = background.get()) {
    // This comes before the base handler, which measures the drag from the background's position,
    // so a new touch starts at about the centre.
    bg->anchoredPosition = ScreenPointToAnchoredPosition(eventData.position);
    bg->gameObject().SetActive(true);
  }
  OnScreenJoystick::OnPointerDown(eventData);
  SendValueToControl(Direction());
}

void OnScreenFloatingJoystick::OnDrag(engine::PointerEventData& eventData) {
  if (!placed()) return;
  OnScreenJoystick::OnDrag(eventData);
  SendValueToControl(Direction());
}

void OnScreenFloatingJoystick::OnPointerUp(engine::PointerEventData& eventData) {
  if (!placed()) return;
  if (engine::RectTransform* bg = background.get()) bg->gameObject().SetActive(false);
  // The base clears the input before the send below, so the control receives zero on release
  // instead of keeping the last direction.
  OnScreenJoystick::OnPointerUp(eventData);
  SendValueToControl(Direction());
}

}  // namespace woodyard
