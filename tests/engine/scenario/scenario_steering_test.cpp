// The `walk-to` scenario command: it steers the on-screen stick until the steered object reaches
// its target. A small walker reads the move action as game control
// code will and moves its CharacterMover by it.
#include "engine/scenario/scenario_steering.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/controlled_object.h"
#include "engine/core/scenario_hooks.h"
#include "engine/core/time.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_registration.h"
#include "engine/scenario/scenario_registration.h"
#include "tests/engine/physics/physics_test_support.h"

namespace engine {
namespace {

using physics_test::kDt;

// Runs the scenario commands walk-to and stick against a real physics world. A command moves the
// virtual stick, the walker below turns the Move action into motion on each Update, and the
// command watches where the steered object gets to. That object is the one set in ControlledObject
// while it is active, and otherwise one found by its mover. Both this choice and the stick yaw are
// static, so they outlast a test unless reset.
class StickWalker : public Component {
 public:
  float speed = 4.0f;
  void Update() override {
    Vec2 v = move_.FindAction("Move")->ReadValue<Vec2>();
    // Stick x moves along world x and stick y along world z, so these walkers match a camera yaw
    // of 0. The constant 0.1 downwards is added even when the stick is at rest.
    GetComponent<CharacterMover>()->Move(Vec3{v.x, 0, v.y} * (speed * Time::deltaTime()) +
                                         Vec3{0, -0.1f, 0});
  }

 private:
  InputActionMap move_ = InputActionMap::DefaultPlayer();
};

// The fixture is itself the ScenarioContext handed to the hook, so a command steps and searches
// the same physics world that the test built.
class SteeringTest : public ::testing::Test,
                     public physics_test::PhysicsFixture,
                     public ScenarioContext {
 protected:
  void SetUp() override {
    RegisterPhysicsComponents();
    RegisterScenarioCommands();
  }
  // Static state would otherwise leak into the next test, including a pointer to an object of a
  // world that is gone.
  void TearDown() override {
    ControlledObject::Set(nullptr);
    ScenarioSteering::SetStickYaw(0);
  }

  // The qualified name is required: inside this class plain world means this function, which hides
  // the fixture's member.
  World& world() override { return PhysicsFixture::world; }
  void StepFrame() override { PhysicsFixture::world.Step(kDt); }
  float frameDelta() const override { return kDt; }
  GameObject* FindObject(std::string_view path, bool includeInactive) override {
    return PhysicsFixture::world.FindObject(path, includeInactive);
  }
  const std::string& scenarioDir() const override { return dir_; }

  // Finds the hook by name and calls it as a scenario line would. An unknown command returns false
  // with its own error text.
  bool Run(const std::string& command, std::vector<std::string> words, std::string& error) {
    ScenarioHook hook = ScenarioHooks::Find(command);
    if (!hook) {
      error = "no hook " + command;
      return false;
    }
    ScenarioArgs args;
    args.words = words;
    // Rebuilds the line from its words and notes where each one begins: {"Target", "0.3"} gives
    // the text "Target 0.3" and the starts 0 and 7.
    for (const std::string& word : words) {
      if (!args.text.empty()) args.text += ' ';
      args.starts.push_back(args.text.size());
      args.text += word;
    }
    return hook(*this, args, error);
  }

  GameObject* Walker(const std::string& name, Vec3 position, float speed = 4.0f) {
    GameObject* o = Object(name, position);
    o->AddComponent<CharacterMover>();
    o->AddComponent<StickWalker>()->speed = speed;
    return o;
  }
  Vec2 Stick() {
    return PhysicsFixture::world.Service<InputSystem>().ReadControl(InputActionMap::kLeftStickPath);
  }

  std::string dir_;
};

// Compares x and z only, so the height of an object's origin does not count.
float FlatDistance(Vec3 a, Vec3 b) {
  return Vec2::Distance({a.x, a.z}, {b.x, b.z});
}

TEST_F(SteeringTest, WalkToGoesAroundABoxAndLetsGoOfTheStick) {
  Ground();
  // The long side lies along z, across the straight line from x = -4 to x = 4, so the walker has
  // to go round an end.
  Box("Crate", {0, 1, 0}, {2, 2, 6});
  GameObject* worker = Walker("Worker", {-4, 0, 0});
  Object("Target", {4, 0, 0});  // dead behind the crate: a straight push would stall on it
  Step();

  std::string error;
  ASSERT_TRUE(Run("walk-to", {"Target"}, error)) << error;
  EXPECT_LE(FlatDistance(worker->transform().position(), {4, 0, 0}), 0.5f);
  // The stick must be back at rest after the command, or the walker would keep going on later
  // steps.
  EXPECT_EQ(Stick(), (Vec2{}));

  // The worker is its own target at distance 0, which shows that a radius of 0 is accepted.
  ASSERT_TRUE(Run("walk-to", {"Worker", "0"}, error)) << error;  // already there
  // The distance counts to the crate's centre, which the walker cannot reach, so the radius must
  // leave room for the crate itself.
  ASSERT_TRUE(Run("walk-to", {"Crate", "2.5"}, error)) << error;
  EXPECT_LE(FlatDistance(worker->transform().position(), {0, 0, 0}), 2.5f);
}

TEST_F(SteeringTest, WalkToSteersTheObjectGameCodeNames) {
  Ground();
  GameObject* first = Walker("First", {0, 0, 0});
  GameObject* second = Walker("Second", {0, 0, 4});
  Object("Target", {5, 0, 4});
  // Overrides the search for a mover, which would find First, as the end of this test shows.
  ControlledObject::Set(second);
  std::string error;
  // Both walkers read the same stick, so the first one moves too; only the steered one counts.
  ASSERT_TRUE(Run("walk-to", {"Target", "0.3"}, error)) << error;
  EXPECT_LE(FlatDistance(second->transform().position(), {5, 0, 4}), 0.3f);
  EXPECT_EQ(ScenarioSteering::SteeredObject(), second);
  Destroy(second);
  // With the named object destroyed, steering falls back to the walker that is left.
  Step();
  EXPECT_EQ(ScenarioSteering::SteeredObject(), first);
}

TEST_F(SteeringTest, WalkToFailsWithAReason) {
  struct Case {
    std::vector<std::string> words;
    const char* reason;
  };
  Ground();
  // At speed 0 the walker ignores the stick, so it stays exactly 5 m away and the command runs
  // into its time limit.
  Walker("Stuck", {0, 0, 0}, 0.0f);
  Object("Target", {5, 0, 0});
  const Case cases[] = {
      {{"Target"}, "'Stuck' still 5.00 m away after 60 s"},
      {{"Nowhere"}, "no active object \"Nowhere\""},
      {{"Target", "-1"}, "malformed"},
      {{"Target", "near"}, "malformed"},
      {{}, "malformed"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Run("walk-to", c.words, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // The first case used up the 60 s in world time, by stepping frames and not by waiting.
  EXPECT_GE(Time::time(), 60.0f);
  EXPECT_EQ(Stick(), (Vec2{}));

  // Removes the walker too. Target is then created again, so that the missing walker is the reason
  // for the failure and not a missing target.
  world().ResetActiveScene();
  Object("Target", {5, 0, 0});
  std::string error;
  EXPECT_FALSE(Run("walk-to", {"Target"}, error));
  EXPECT_NE(error.find("nothing to steer"), std::string::npos) << error;
}

TEST_F(SteeringTest, StickHoldsTheMoveControlOrSaysWhyNot) {
  struct Case {
    std::vector<std::string> words;
    Vec2 held;
    const char* reason;  // null: accepted
  };
  const Case cases[] = {
      {{"0.5", "-0.25"}, {0.5f, -0.25f}, nullptr},
      {{"3", "4"}, {0.6f, 0.8f}, nullptr},  // longer than full tilt: clamped, direction kept
      {{"0", "0"}, {0, 0}, nullptr},
      {{"1"}, {0, 0}, "takes X and Y"},
      {{"1", "up"}, {0, 0}, "must be numbers"},
      {{"1", "2x"}, {0, 0}, "must be numbers"},
      {{"nan", "0"}, {0, 0}, "must be numbers"},
  };
  for (const Case& c : cases) {
    // Back to rest before each case, so a refused command can be seen to leave the stick at zero.
    PhysicsFixture::world.Service<InputSystem>().SetVirtualStick(InputActionMap::kLeftStickPath,
                                                                 Vec2{});
    std::string error;
    // Success is expected exactly when the case gives no reason.
    EXPECT_EQ(Run("stick", c.words, error), c.reason == nullptr) << error;
    if (c.reason) {
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_NEAR(Stick().x, c.held.x, 1e-5f) << error;
    EXPECT_NEAR(Stick().y, c.held.y, 1e-5f) << error;
  }
}

TEST_F(SteeringTest, AnInactiveControlledObjectLeavesTheSteeringToTheMover) {
  Ground();
  GameObject* walker = Walker("Walker", {0, 0, 0});
  // Parked has no mover, yet it is steered while active because game code named it.
  GameObject* parked = Object("Parked", {0, 0, 4});
  ControlledObject::Set(parked);
  EXPECT_EQ(ScenarioSteering::SteeredObject(), parked);
  parked->SetActive(false);
  EXPECT_EQ(ScenarioSteering::SteeredObject(), walker);
}

TEST(ScenarioSteeringTest, StickFollowsTheCameraYaw) {
  struct Case {
    float yaw;
    Vec3 world;
    Vec2 stick;
  };
  // A yaw of 90 turns the camera's forward from +z to +x, so world +z is then on its left, which
  // is stick (-1, 0). The length of the input does not matter, as 3 m gives 1, except that zero
  // stays zero.
  const Case cases[] = {
      {0, {0, 0, 3}, {0, 1}},   {0, {-2, 5, 0}, {-1, 0}},  // height does not count
      {90, {1, 0, 0}, {0, 1}},  // camera looking along +x: forward is stick up
      {90, {0, 0, 1}, {-1, 0}}, {0, {0, 0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    ScenarioSteering::SetStickYaw(c.yaw);
    Vec2 s = ScenarioSteering::StickFor(c.world);
    EXPECT_NEAR(s.x, c.stick.x, 1e-5f) << c.yaw;
    EXPECT_NEAR(s.y, c.stick.y, 1e-5f) << c.yaw;
  }
  // This test has no fixture to put the static yaw back.
  ScenarioSteering::SetStickYaw(0);
}

}  // namespace
}  // namespace engine
