// On-screen stick: radius, dead zone, axis lock and snapping; the floating base; the pointer flow
// from the event system to the move control; a stick placed outside a canvas.
#include "game/control/on_screen_joystick.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/core_test_support.h"

namespace woodyard::test {
namespace {

using engine::Vec2;

// Each press in this file lands here, well inside the 1080 x 1920 screen. The longest drag, {300,
// 400}, ends at (600, 800), still on screen.
constexpr Vec2 kDown{300, 400};  // where the finger lands

class JoystickTest : public GameTest {
 protected:
  // The screen size is static state. It is set before Build lays anything out, and the destructor
  // resets it so that it does not leak into later tests.
  JoystickTest() { engine::Screen::SetSize(1080, 1920); }
  ~JoystickTest() override { engine::Screen::Reset(); }

  // A full-screen floating stick on a constant-pixel canvas; the base is 200 units wide.
  void Build(float scaleFactor = 1.0f, Vec2 backgroundSize = {200, 200}, bool withCanvas = true) {
    // The joystick gets its path, base and knob before the batch closes and before the first
    // frame, so its start step finds the references set.
    world().BeginBatch();
    engine::GameObject* root = world().CreateObject("Canvas");
    if (withCanvas) {
      auto* canvas = root->AddComponent<engine::Canvas>();
      canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
      canvas->scaleFactor = scaleFactor;
    }
    engine::GameObject* stick = world().CreateObject("Joystick", &root->transform());
    auto* area = stick->AddComponent<engine::RectTransform>();
    // Anchors from 0 to 1 with a zero sizeDelta stretch the area over its whole parent.
    area->anchorMin = {0, 0};
    area->anchorMax = {1, 1};
    area->sizeDelta = {0, 0};
    // The base is hidden until a press, so the first touch has to land on this full-screen area.
    // The clear colour keeps it invisible.
    stick->AddComponent<engine::Image>()->color = engine::Color::Clear();
    engine::GameObject* base = world().CreateObject("Background", &stick->transform());
    background_ = base->AddComponent<engine::RectTransform>();
    background_->anchorMin = {0, 0};
    background_->anchorMax = {0, 0};
    background_->pivot = {0, 0};  // the start step centres it
    background_->sizeDelta = backgroundSize;
    base->AddComponent<engine::Image>();
    engine::GameObject* knob = world().CreateObject("Handle", &base->transform());
    handle_ = knob->AddComponent<engine::RectTransform>();
    // Off-centre values: if the start step left the knob alone, the start test would see (7, 7)
    // instead of zero.
    handle_->anchorMin = {0, 0};
    handle_->anchoredPosition = {7, 7};
    handle_->sizeDelta = {80, 80};
    joystick_ = stick->AddComponent<OnScreenFloatingJoystick>();
    joystick_->controlPath = std::string(engine::InputActionMap::kLeftStickPath);
    joystick_->background = background_;
    joystick_->handle = handle_;
    world().EndBatch();
    Frames(1);
  }

  // Only the position is filled in. The handlers below are called directly on the joystick,
  // bypassing the event system, so their effects can be read without running a frame.
  engine::PointerEventData At(Vec2 position) {
    engine::PointerEventData e;
    e.position = position;
    return e;
  }
  void Down(Vec2 p) {
    auto e = At(p);
    joystick_->OnPointerDown(e);
  }
  void Drag(Vec2 p) {
    auto e = At(p);
    joystick_->OnDrag(e);
  }
  void Up(Vec2 p) {
    auto e = At(p);
    joystick_->OnPointerUp(e);
  }
  // Reads the same path the joystick writes to, so a test sees what the rest of the game would
  // receive and not just the joystick's own state.
  Vec2 Control() {
    return world().Service<engine::InputSystem>().ReadControl(
        engine::InputActionMap::kLeftStickPath);
  }

  engine::RectTransform* background_ = nullptr;
  engine::RectTransform* handle_ = nullptr;
  OnScreenFloatingJoystick* joystick_ = nullptr;
};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(JoystickTest, StartCentresTheRectsAndHidesTheBase) {
  Build();
  EXPECT_EQ(background_->pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(handle_->anchorMin, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(handle_->anchorMax, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(handle_->anchoredPosition, Vec2{});
  EXPECT_FALSE(background_->gameObject().activeSelf());
  EXPECT_EQ(joystick_->Direction(), Vec2{});
}

TEST_F(JoystickTest, BaseAppearsUnderTheFingerAndGoesOnRelease) {
  Build();
  Down(kDown);
  EXPECT_TRUE(background_->gameObject().activeSelf());
  // With the pivot centred by the start step, the origin of the base is its middle.
  ExpectNear(background_->space().origin, kDown, "base centre on screen");
  ExpectNear(joystick_->Direction(), {0, 0}, "a press alone");

  // The radius is half the base width, 100 px at scale 1, so a drag of 50 px reads 0.5.
  Drag({kDown.x + 50, kDown.y});
  ExpectNear(Control(), {0.5f, 0}, "sent to the control");

  // The finger lifts away from the landing point, so the exact zeros below come from a reset and
  // not from the release position.
  Up({kDown.x + 50, kDown.y});
  EXPECT_FALSE(background_->gameObject().activeSelf());
  EXPECT_EQ(joystick_->input, Vec2{});
  EXPECT_EQ(handle_->anchoredPosition, Vec2{});
  EXPECT_EQ(Control(), Vec2{});
}

TEST_F(JoystickTest, DragMathsOverRadiusDeadZoneAxesAndSnapping) {
  // Direction is the value after dead zone, axis lock and snapping; handle is the knob's offset in
  // canvas units. Snapping changes only the first: with both axes snapped, a drag of {50, 45}
  // reads (1, 1) while the knob stays at (50, 45). A drag of {300, 400} is 500 long, so it is cut
  // to (0.6, 0.8). The drag {12, 12} has length 0.17, below the dead zone of 0.2, and centres the
  // knob too.
  struct Case {
    const char* name;
    float deadZone;
    JoystickAxes axes;
    bool snapX, snapY;
    float handleRange;
    Vec2 drag;  // finger offset from where it landed, pixels
    Vec2 direction;
    Vec2 handle;
  } cases[] = {
      {"inside the rim: raw value",
       0,
       JoystickAxes::Both,
       false,
       false,
       1,
       {60, 30},
       {0.6f, 0.3f},
       {60, 30}},
      {"beyond the rim: length 1",
       0,
       JoystickAxes::Both,
       false,
       false,
       1,
       {300, 400},
       {0.6f, 0.8f},
       {60, 80}},
      {"handle range scales the knob only",
       0,
       JoystickAxes::Both,
       false,
       false,
       0.5f,
       {300, 0},
       {1, 0},
       {50, 0}},
      {"inside the dead zone", 0.2f, JoystickAxes::Both, false, false, 1, {12, 12}, {0, 0}, {0, 0}},
      {"just past the dead zone, not rescaled",
       0.2f,
       JoystickAxes::Both,
       false,
       false,
       1,
       {30, 0},
       {0.3f, 0},
       {30, 0}},
      {"horizontal lock drops y",
       0,
       JoystickAxes::Horizontal,
       false,
       false,
       1,
       {40, 90},
       {0.4f, 0},
       {40, 0}},
      {"vertical lock drops x",
       0,
       JoystickAxes::Vertical,
       false,
       false,
       1,
       {40, -90},
       {0, -0.9f},
       {0, -90}},
      {"locked axis snaps to its sign",
       0,
       JoystickAxes::Horizontal,
       true,
       true,
       1,
       {-30, 90},
       {-1, 0},
       {-30, 0}},
      {"both snapped: diagonal", 0, JoystickAxes::Both, true, true, 1, {50, 45}, {1, 1}, {50, 45}},
      {"both snapped: near the x axis",
       0,
       JoystickAxes::Both,
       true,
       true,
       1,
       {50, 10},
       {1, 0},
       {50, 10}},
      {"both snapped: near straight down",
       0,
       JoystickAxes::Both,
       true,
       true,
       1,
       {5, -60},
       {0, -1},
       {5, -60}},
      {"snap x only", 0, JoystickAxes::Both, true, false, 1, {50, 45}, {1, 0.45f}, {50, 45}},
  };
  Build();
  for (const Case& c : cases) {
    // One joystick serves the whole table and keeps its settings, so each case sets all five. A
    // setting left out would carry over from the case before.
    joystick_->SetDeadZone(c.deadZone);
    joystick_->SetAxisOptions(c.axes);
    joystick_->SetSnapX(c.snapX);
    joystick_->SetSnapY(c.snapY);
    joystick_->SetHandleRange(c.handleRange);
    Down(kDown);
    Drag(kDown + c.drag);
    ExpectNear(joystick_->Direction(), c.direction, c.name);
    ExpectNear(Control(), c.direction, c.name);
    ExpectNear(handle_->anchoredPosition, c.handle, c.name);
    // The raw input stays within the unit circle even where the snapped direction is (1, 1), whose
    // length is about 1.41.
    EXPECT_LE(joystick_->input.Magnitude(), 1.0f + 1e-6f) << c.name;
    // Releasing recentres the stick, so the next case starts from a fresh press.
    Up(kDown + c.drag);
  }
}

TEST_F(JoystickTest, SettersStoreMagnitudes) {
  Build();
  joystick_->SetHandleRange(-2);
  joystick_->SetDeadZone(-0.3f);
  EXPECT_EQ(joystick_->HandleRange(), 2.0f);
  EXPECT_EQ(joystick_->DeadZone(), 0.3f);
}

TEST_F(JoystickTest, CanvasScaleWidensTheRadiusOnScreen) {
  // At scale 2 the base of 200 units covers 400 px, which makes the radius 200 px on screen.
  Build(2.0f);
  Down(kDown);
  ExpectNear(background_->space().origin, kDown, "base centre on screen");
  Drag({kDown.x + 100, kDown.y});  // 100 px is half of the 200-px radius
  ExpectNear(joystick_->Direction(), {0.5f, 0}, "scaled");
  // Half of the 100-unit radius is 50 units, which is 100 px at scale 2, so the knob stays under
  // the finger.
  ExpectNear(handle_->anchoredPosition, {50, 0}, "in canvas units");
}

TEST_F(JoystickTest, ABaseWithoutSizeReadsCentredNotNaN) {
  // A zero size gives a zero radius, and dividing the drag by it would yield infinity or NaN.
  Build(1.0f, {0, 0});
  Down(kDown);
  Drag({kDown.x + 40, kDown.y - 10});
  const Vec2 d = joystick_->Direction();
  // Checked apart from the equality below, so that a failure tells a non-finite value from a wrong
  // finite one.
  EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
  EXPECT_EQ(d, Vec2{});
  EXPECT_EQ(Control(), Vec2{});
  EXPECT_EQ(handle_->anchoredPosition, Vec2{});
}

TEST_F(JoystickTest, OutsideACanvasLogsAndIgnoresPointers) {
  Build(1.0f, {200, 200}, false);
  // The error is logged while Build runs, before any pointer arrives.
  EXPECT_TRUE(log_.Contains(OnScreenJoystick::kNoCanvasError));
  Down(kDown);
  Drag({kDown.x + 50, kDown.y});
  EXPECT_FALSE(background_->gameObject().activeSelf());
  EXPECT_EQ(Control(), Vec2{});
  // A release after an ignored press must be harmless as well.
  Up(kDown);
}

TEST_F(JoystickTest, EventSystemPointerFlowDrivesTheControl) {
  Build();
  engine::InputSystem& input = world().Service<engine::InputSystem>();
  // Feeding only records the pointer; the frame that follows passes it on to the joystick. Pointer
  // 0 is used throughout, so the three feeds form one press, drag and release.
  input.FeedPointer(0, kDown, true);
  Frames(1);
  EXPECT_TRUE(background_->gameObject().activeSelf());
  // 150 px is beyond the 100-px radius, so the control reads exactly 1 and not 1.5.
  input.FeedPointer(0, {kDown.x, kDown.y + 150}, true);
  Frames(1);
  ExpectNear(Control(), {0, 1}, "dragged up past the rim");
  input.FeedPointer(0, {kDown.x, kDown.y + 150}, false);
  Frames(1);
  EXPECT_FALSE(background_->gameObject().activeSelf());
  EXPECT_EQ(Control(), Vec2{});
}

}  // namespace
}  // namespace woodyard::test
