// InputSystem and the Input facade: frame edges of keys and pointers, and the pointer event list.
#include "engine/input/input_system.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// Feeds raw key, button and pointer changes to a World's InputSystem, steps a frame, and reads the
// result through the static Input facade or the system itself. Feeds gather until the next Step,
// which turns them into that frame's edges, touches and event list; the Step after it clears the
// edges. Control paths take no part in this and can be read as soon as they are written. The last
// tests need no fixture: one covers the facade without a World, the other the key names.
constexpr float kDt = 1.0f / 60.0f;

class InputSystemTest : public ::testing::Test {
 protected:
  World world;
  // Initialised from `world`, so it must stay declared after it.
  InputSystem& input = world.Service<InputSystem>();
};

TEST_F(InputSystemTest, KeyEdgesLastExactlyOneFrame) {
  input.FeedKey(KeyCode::W, true);
  world.Step(kDt);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));

  world.Step(kDt);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));

  input.FeedKey(KeyCode::W, true);  // key repeat from the platform is not a new press
  world.Step(kDt);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));

  input.FeedKey(KeyCode::W, false);
  world.Step(kDt);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));

  world.Step(kDt);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputSystemTest, TapBetweenTwoFramesShowsBothEdgesForOneFrame) {
  input.FeedKey(KeyCode::Space, true);
  // The key is already up when the frame begins, so an edge found by comparing held states would
  // lose the tap. Both edges are reported while GetKey is false.
  input.FeedKey(KeyCode::Space, false);
  world.Step(kDt);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  world.Step(kDt);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputSystemTest, EdgesAreSeenByUpdateOfTheFrameTheyArrive) {
  // A component sees input only from inside Update, so this shows that edges are ready before
  // components run in that frame.
  struct Watcher : Component {
    int downs = 0;
    void Update() override { downs += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0; }
  };
  auto* watcher = world.CreateObject("w")->AddComponent<Watcher>();
  world.Step(kDt);
  input.FeedKey(KeyCode::Escape, true);
  world.Step(kDt);
  // The second frame would raise the count to 2 if the edge lasted too long.
  world.Step(kDt);
  EXPECT_EQ(watcher->downs, 1);
}

TEST_F(InputSystemTest, PointerPressMoveReleaseAsMouseAndTouch) {
  input.FeedPointer(0, {100, 200}, true);
  world.Step(kDt);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vec2{100, 200}));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{}));  // a press is not a movement

  // The touch started at (100, 200) and ends the frame at (130, 210), so the delta is (30, 10) and
  // not just the last move's (20, 10).
  input.FeedPointer(0, {110, 200}, true);
  input.FeedPointer(0, {130, 210}, true);
  world.Step(kDt);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{30, 10}));  // both moves of the frame

  world.Step(kDt);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // The release is 10 units from the last position, and the mouse position takes it over even
  // though the touch is ending.
  input.FeedPointer(0, {140, 210}, false);
  world.Step(kDt);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::touchCount(), 1);  // a lifted finger is reported in the frame it lifts
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  world.Step(kDt);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), (Vec2{140, 210}));  // the mouse keeps its last position
}

TEST_F(InputSystemTest, PointerEventsOfAFrameKeepFeedOrder) {
  input.FeedPointer(1, {10, 10}, true);
  input.FeedPointer(2, {50, 50}, true);
  // Three feeds make four events: a release at a new point is split into a Move and an Up, so a
  // listener sees the final position before the lift.
  input.FeedPointer(1, {20, 10}, false);  // moves to the release point, then lifts
  world.Step(kDt);
  const auto& ev = input.pointerEvents();
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[0].kind, PointerEventKind::Down);
  EXPECT_EQ(ev[0].pointerId, 1);
  EXPECT_EQ(ev[1].kind, PointerEventKind::Down);
  EXPECT_EQ(ev[1].pointerId, 2);
  EXPECT_EQ(ev[2].kind, PointerEventKind::Move);
  EXPECT_EQ(ev[2].position, (Vec2{20, 10}));
  EXPECT_EQ(ev[3].kind, PointerEventKind::Up);
  // The lifted pointer 1 still counts in this frame and is gone in the next, where pointer 2 moves
  // up to index 0.
  EXPECT_EQ(Input::touchCount(), 2);

  world.Step(kDt);
  EXPECT_TRUE(input.pointerEvents().empty());
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputSystemTest, ReleaseAllLiftsKeysButtonsAndPointers) {
  input.FeedKey(KeyCode::A, true);
  input.FeedMouseButton(1, true);
  input.FeedPointer(0, {5, 5}, true);
  world.Step(kDt);
  input.ReleaseAll();
  world.Step(kDt);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  // Pointer 0 also acts as mouse button 0, so lifting the pointer releases that button without a
  // button feed.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::anyKey());
  EXPECT_EQ(Input::touchCount(), 1);  // lifting this frame
}

TEST_F(InputSystemTest, MouseButtonZeroPressesAtTheLastPointerPosition) {
  // A feed with pressed false for a pointer that is not down only moves it. The button press that
  // follows carries no position and takes this one.
  input.FeedPointer(0, {70, 80}, false);  // hover
  input.FeedMouseButton(0, true);
  world.Step(kDt);
  ASSERT_NE(input.FindPointer(0), nullptr);
  EXPECT_TRUE(input.FindPointer(0)->pressed);
  EXPECT_EQ(input.FindPointer(0)->pressPosition, (Vec2{70, 80}));
}

TEST_F(InputSystemTest, AxesFollowTheKeys) {
  input.FeedKey(KeyCode::D, true);
  input.FeedKey(KeyCode::UpArrow, true);
  world.Step(kDt);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
  // D is still held, so the two directions cancel to zero; the later key does not win.
  input.FeedKey(KeyCode::A, true);
  world.Step(kDt);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

// Paths are matched without regard to case; short ones are lowered in place, long ones on the
// heap, and both must find the same control whatever case each call spells it in.
TEST_F(InputSystemTest, ControlPathsOfAnyLengthMatchWhateverTheCase) {
  // With its prefix the path is 89 characters, meant to be past the short form.
  const std::string longTail(80, 'X');
  struct Case {
    std::string written, read;
  };
  const Case cases[] = {
      {"<Gamepad>/rightStick", "<gamepad>/RIGHTSTICK"},
      {"<Custom>/" + longTail, "<CUSTOM>/" + std::string(80, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    // Written in one spelling and read in the other, then released the opposite way round, so both
    // directions of the match are covered.
    input.SetVirtualStick(c.written, {0.5f, 0});
    EXPECT_TRUE(input.IsVirtualStickHeld(c.read));
    EXPECT_EQ(input.ReadControl(c.read), (Vec2{0.5f, 0}));
    input.SetVirtualStick(c.read, {});
    EXPECT_FALSE(input.IsVirtualStickHeld(c.written));
    EXPECT_EQ(input.ReadControl(c.written), (Vec2{}));
  }
}

TEST(InputFacadeTest, WithoutAWorldNothingIsPressed) {
  // A World left alive by another test would make the checks below read its state.
  ASSERT_EQ(World::Current(), nullptr);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 0);
  // An index with no touch behind it yields a default touch and does not fail.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST(KeyCodeTest, NamesRoundTripInBothSpellings) {
  // Both names of each key must lead back to it: a new key whose name is already taken, or is
  // absent from the lookup, fails here with that name printed.
  for (int i = 1; i < kKeyCodeCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    EXPECT_EQ(KeyCodeFromName(KeyControlName(key)), key) << KeyControlName(key);
  }
  EXPECT_EQ(KeyCodeFromName("UPARROW"), KeyCode::UpArrow);
  EXPECT_EQ(KeyCodeFromName("nope"), KeyCode::None);
}

}  // namespace
}  // namespace engine
