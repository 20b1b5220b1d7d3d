// OnScreenJoystick: an on-screen stick. A drag from the centre of its background becomes a value
// of length at most 1 (0 inside the dead zone, the raw length up to the rim, 1 beyond it), with an
// optional axis lock and optional snapping to the eight directions; the handle follows the finger
// up to `handleRange` background radii. Only the floating variant below sends the value on.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/on_screen_control.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace woodyard {

enum class JoystickAxes { Both = 0, Horizontal = 1, Vertical = 2 };

class OnScreenJoystick : public engine::OnScreenControl,
                         public engine::IPointerDownHandler,
                         public engine::IDragHandler,
                         public engine::IPointerUpHandler {
 public:
  static constexpr const char* kNoCanvasError = "The Joystick is not placed inside a canvas";

  engine::Ref<engine::OnScreenControl> _onScreenControlImplementation;  // read by nothing
  // The stick's control path is the base's `controlPath` (scene name "m_ControlPath").
  float handleRange = 1.0f;
  float deadZone = 0.0f;
  JoystickAxes axisOptions = JoystickAxes::Both;
  bool snapX = false;
  bool snapY = false;
  engine::Ref<engine::RectTransform> background;
  engine::Ref<engine::RectTransform> handle;
  engine::Ref<engine::RectTransform> baseRect;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Camera> cam;  // a screen-space canvas draws without one
  engine::Vec2 input;

  float Horizontal() const {
    return snapX ? SnapFloat(input.x, JoystickAxes::Horizontal) : input.x;
  }
  float Vertical() const { return snapY ? SnapFloat(input.y, JoystickAxes::Vertical) : input.y; }
  engine::Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  float HandleRange() const { return handleRange; }
  void SetHandleRange(float value);
  float DeadZone() const { return deadZone; }
  void SetDeadZone(float value);
  JoystickAxes AxisOptions() const { return axisOptions; }
  void SetAxisOptions(JoystickAxes value) { axisOptions = value; }
  bool SnapX() const { return snapX; }
  void SetSnapX(bool value) { snapX = value; }
  bool SnapY() const { return snapY; }
  void SetSnapY(bool value) { snapY = value; }

  void Start() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  virtual void HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius,
                           const engine::Camera* camera);
  void OnPointerUp(engine::PointerEventData& eventData) override;

  // A screen point in the background's parent anchoring: where to put the background so that its
  // centre lies under the point.
  engine::Vec2 ScreenPointToAnchoredPosition(engine::Vec2 screenPosition) const;

 protected:
  // False after a start without a canvas: pointer events are then ignored.
  bool placed() const { return canvas.get() != nullptr; }

 private:
  void FormatInput();
  float SnapFloat(float value, JoystickAxes snapAxis) const;
};

// The stick that feeds the game: its base shows up where the finger lands and hides on release,
// and every pointer event sends the stick's direction to the control path.
class OnScreenFloatingJoystick : public OnScreenJoystick {
 public:
  void Start() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace woodyard
