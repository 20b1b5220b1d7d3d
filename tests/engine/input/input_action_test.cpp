// Input actions: the move action over the stick path and the key composites, on-screen controls,
// the scenario's virtual stick, and the JSON form of an action map.
#include "engine/input/input_action.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/on_screen_control.h"

namespace engine {
namespace {

// Feeds keys and control values into a World's InputSystem and reads them back through actions
// bound to control paths. Key changes are followed by a Step before they are read, while values
// written to a control path can be read straight away. The fixture uses the default player map and
// its Move action; the tests after it build maps from JSON or add bindings by hand, and check what
// is refused and logged.
constexpr float kDt = 1.0f / 60.0f;
constexpr float kDiag = 0.70710678f;

class InputActionTest : public ::testing::Test {
 protected:
  void Hold(std::initializer_list<KeyCode> keys, bool down) {
    for (KeyCode k : keys) input.FeedKey(k, down);
  }
  World world;
  // Declaration order matters from here on: this reference needs the world above it, and `move`
  // refers to an action inside `map`.
  InputSystem& input = world.Service<InputSystem>();
  InputActionMap map = InputActionMap::DefaultPlayer();
  InputAction& move = *map.FindAction("Move");
};

TEST_F(InputActionTest, MoveReadsTheStrongestOfStickAndKeys) {
  struct Case {
    const char* what;
    Vec2 stick;
    // An initializer_list only views its keys, and the arrays behind it live as long as `cases`. A
    // Case copied out of this function would dangle.
    std::initializer_list<KeyCode> keys;
    Vec2 expected;
  };
  const Case cases[] = {
      {"stick alone", {0.3f, 0.4f}, {}, {0.3f, 0.4f}},
      {"W", {}, {KeyCode::W}, {0, 1}},
      {"S", {}, {KeyCode::S}, {0, -1}},
      {"A", {}, {KeyCode::A}, {-1, 0}},
      {"W and D are normalised", {}, {KeyCode::W, KeyCode::D}, {kDiag, kDiag}},
      {"opposite keys cancel", {}, {KeyCode::W, KeyCode::S}, {0, 0}},
      {"arrows", {}, {KeyCode::UpArrow, KeyCode::LeftArrow}, {-kDiag, kDiag}},
      {"full key beats a small stick", {0.2f, 0}, {KeyCode::D}, {1, 0}},
      {"full stick beats nothing held", {0, -1}, {}, {0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Control values persist between frames, so each case writes the stick, even when it is zero,
    // to clear the one before.
    input.SetControlValue(InputActionMap::kLeftStickPath, c.stick);
    // The strongest source wins; sources are not added up. W and D give (1, 1), which is scaled to
    // length 1 as (0.7071, 0.7071), and D at length 1 beats a stick at 0.2.
    Hold(c.keys, true);
    world.Step(kDt);
    const Vec2 v = move.ReadValue<Vec2>();
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    Hold(c.keys, false);
    // The releases take effect in this frame, so the next case starts with no key held.
    world.Step(kDt);
  }
}

TEST_F(InputActionTest, DisabledActionReadsZero) {
  input.SetControlValue("<Gamepad>/leftStick", {1, 0});
  move.Disable();
  EXPECT_EQ(move.ReadValue<Vec2>(), (Vec2{}));
  // Enabling the map also enables an action that was disabled on its own. The stick value written
  // meanwhile was kept and shows again without another write.
  map.Enable();
  EXPECT_EQ(move.ReadValue<Vec2>(), (Vec2{1, 0}));
}

TEST_F(InputActionTest, ControlPathsMatchWhateverTheCase) {
  input.SetControlValue("<gamepad>/LEFTSTICK", {0, 0.5f});
  EXPECT_EQ(move.ReadValue<Vec2>(), (Vec2{0, 0.5f}));
}

TEST_F(InputActionTest, ButtonActionPressAndReleaseEdges) {
  InputAction jump("Jump", InputActionType::Button);
  jump.AddBinding("<Keyboard>/space");
  input.FeedKey(KeyCode::Space, true);
  world.Step(kDt);
  EXPECT_TRUE(jump.WasPressedThisFrame());
  EXPECT_TRUE(jump.ReadValue<bool>());
  EXPECT_EQ(jump.ReadValue<float>(), 1.0f);
  // The key is still held, so only the press edge goes; IsPressed stays true.
  world.Step(kDt);
  EXPECT_FALSE(jump.WasPressedThisFrame());
  EXPECT_TRUE(jump.IsPressed());
  input.FeedKey(KeyCode::Space, false);
  world.Step(kDt);
  EXPECT_TRUE(jump.WasReleasedThisFrame());
  EXPECT_FALSE(jump.IsPressed());
}

TEST_F(InputActionTest, OnScreenControlDrivesItsPathAndLetsGoWhenDisabled) {
  auto* control = world.CreateObject("Stick")->AddComponent<OnScreenControl>();
  control->controlPath = "<Gamepad>/leftStick";
  control->SendValueToControl(Vec2{0, 1});
  EXPECT_EQ(move.ReadValue<Vec2>(), (Vec2{0, 1}));
  // Deactivating the object writes the path back to zero. Without that the player would keep
  // walking after the stick is hidden.
  control->gameObject().SetActive(false);
  EXPECT_EQ(move.ReadValue<Vec2>(), (Vec2{}));
}

TEST_F(InputActionTest, VirtualStickHoldsOverOnScreenWritesUntilReleased) {
  auto* control = world.CreateObject("Stick")->AddComponent<OnScreenControl>();
  control->controlPath = "<Gamepad>/leftStick";
  input.SetVirtualStick("<Gamepad>/leftStick", {1, 0});
  control->SendValueToControl(Vec2{0, 0.5f});  // the stick widget idling underneath
  world.Step(kDt);
  EXPECT_EQ(move.ReadValue<Vec2>(), (Vec2{1, 0}));
  EXPECT_TRUE(input.IsVirtualStickHeld("<Gamepad>/leftStick"));

  // A zero vector is the release signal. The action then reads zero, and the 0.5 written
  // underneath does not come back.
  input.SetVirtualStick("<Gamepad>/leftStick", {0, 0});
  EXPECT_EQ(move.ReadValue<Vec2>(), (Vec2{}));
  EXPECT_FALSE(input.IsVirtualStickHeld("<Gamepad>/leftStick"));
}

TEST_F(InputActionTest, WritingADevicePathIsRefusedWithOneLogLine) {
  LogCapture log;
  input.SetControlValue("<Keyboard>/w", {1, 0});
  // The repeat checks that a caller writing every frame would not fill the log.
  input.SetControlValue("<Keyboard>/w", {1, 0});
  EXPECT_EQ(log.Count("<Keyboard>/w"), 1);
  EXPECT_EQ(move.ReadValue<Vec2>(), (Vec2{}));
}

TEST(InputActionMapTest, LoadsFromJson) {
  const auto json = nlohmann::json::parse(R"({
    "name": "Player",
    "actions": [
      {"name": "Move", "bindings": ["<Gamepad>/leftStick",
        {"composite": "2DVector", "up": ["<Keyboard>/w", "<Keyboard>/upArrow"],
         "down": "<Keyboard>/s", "left": "<Keyboard>/a", "right": "<Keyboard>/d"}]},
      {"name": "Pause", "type": "Button", "bindings": ["<Keyboard>/escape"]}
    ]})");
  InputActionMap map;
  std::string error;
  ASSERT_TRUE(InputActionMap::FromJson(json, map, error)) << error;
  EXPECT_EQ(map.name(), "Player");
  ASSERT_NE(map.FindAction("Pause"), nullptr);
  EXPECT_EQ(map.FindAction("Pause")->type(), InputActionType::Button);

  World world;
  auto& input = world.Service<InputSystem>();
  // The up arrow is the second entry of the "up" list, so this shows that a part accepts several
  // paths and not just the first.
  input.FeedKey(KeyCode::UpArrow, true);
  world.Step(kDt);
  EXPECT_EQ(map.FindAction("Move")->ReadValue<Vec2>(), (Vec2{0, 1}));
}

TEST(InputActionMapTest, RejectsMalformedJsonWithThePathAndKeepsTheOldMap) {
  struct Case {
    const char* json;
    const char* where;
  };
  const Case cases[] = {
      {R"([])", "$"},
      {R"({"name": "P"})", "$.actions"},
      {R"({"actions": [{"bindings": []}]})", "$.actions[0]"},
      {R"({"actions": [{"name": "M", "type": "Axis"}]})", "$.actions[0].type"},
      {R"({"actions": [{"name": "M", "bindings": [3]}]})", "$.actions[0].bindings[0]"},
      {R"({"actions": [{"name": "M", "bindings": [{"composite": 1}]}]})",
       "$.actions[0].bindings[0]"},
      {R"({"actions": [{"name": "M", "bindings": [{"composite": "2DVector", "up": 5}]}]})",
       "$.actions[0].bindings[0].up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The map starts out filled, so the check for Move at the end of the loop shows that a failed
    // load left it alone.
    InputActionMap map = InputActionMap::DefaultPlayer();
    std::string error;
    EXPECT_FALSE(InputActionMap::FromJson(nlohmann::json::parse(c.json), map, error));
    // rfind from position 0 is a prefix test: the message must begin with the path of the faulty
    // element, for example "$.actions[0].type".
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    EXPECT_NE(map.FindAction("Move"), nullptr);
  }
}

TEST(InputActionMapTest, UnknownCompositeOrPartIsLoggedAndIgnored) {
  LogCapture log;
  InputAction a("Look");
  a.AddCompositeBinding("1DAxis").With("Up", "<Keyboard>/w");
  a.AddCompositeBinding("2DVector").With("Forward", "<Keyboard>/w");
  EXPECT_TRUE(log.Contains("1DAxis"));
  EXPECT_TRUE(log.Contains("Forward"));
  // The unknown composite is dropped whole, yet With can still be chained on it. The 2DVector
  // stays although its part was ignored, hence one binding.
  EXPECT_EQ(a.bindings().size(), 1u);
}

}  // namespace
}  // namespace engine
