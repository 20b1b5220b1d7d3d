// Locomotion controller: gaits and rounding, camera-relative movement, turning, the input flags,
// falling, parking, the animator output and its input subscriptions.
#include "game/control/player_controller.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "game/control/control_test_support.h"

namespace woodyard::test {
namespace {

using engine::Vec2;
using engine::Vec3;
using Gait = PlayerController::GaitState;
using State = PlayerController::AnimationState;

// Leaves out y, because the vertical velocity keeps its last falling value even on the ground.
float FlatSpeed(const PlayerController& p) {
  return std::sqrt(p._velocity.x * p._velocity.x + p._velocity.z * p._velocity.z);
}

TEST(PlayerControllerGait, ThresholdsLieHalfwayBetweenTheSpeeds) {
  PlayerController p;
  // The limits 1.95 and 4.75 are the midpoints of the speeds 1.4, 2.5 and 7: (1.4 + 2.5) / 2 and
  // (2.5 + 7) / 2. Each limit belongs to the faster gait, and below 0.01 the gait is Idle.
  struct Case {
    float speed;
    Gait gait;
  } defaults[] = {{0.0f, Gait::Idle},    {0.0099f, Gait::Idle}, {0.01f, Gait::Walk},
                  {1.949f, Gait::Walk},  {1.95f, Gait::Run},    {4.749f, Gait::Run},
                  {4.75f, Gait::Sprint}, {7.0f, Gait::Sprint},  {12.0f, Gait::Sprint}};
  for (const Case& c : defaults) EXPECT_EQ(p.GaitFor(c.speed), c.gait) << c.speed;

  // After an upgrade all three speeds are one: Walk below it, Sprint from it, never Run.
  p.SetSpeed(3.0f);
  // With all speeds at 3 both midpoints fall on 3, which leaves Run an empty range.
  EXPECT_EQ(p.GetSpeed(), 3.0f);
  EXPECT_EQ(p.GaitFor(2.999f), Gait::Walk);
  EXPECT_EQ(p.GaitFor(3.0f), Gait::Sprint);

  // Super speed overrides the 3 set above: the single limit moves to 10, while the Idle limit
  // stays.
  p.superSpeedEnabled = true;
  EXPECT_EQ(p.GaitFor(0.005f), Gait::Idle);
  EXPECT_EQ(p.GaitFor(9.99f), Gait::Walk);
  EXPECT_EQ(p.GaitFor(10.0f), Gait::Sprint);
}

TEST(PlayerControllerGait, SpeedRoundsToThreeDecimalsHalvesToEven) {
  // The first four values are exact binary fractions, so multiplying by 1000 gives a true half and
  // the tie rule decides. A decimal such as 0.0015 has no exact float and would not test it
  // reliably.
  struct Case {
    float value;
    float rounded;
  } cases[] = {
      {0.1875f, 0.188f},  // 187.5 -> 188
      {0.0625f, 0.062f},  // 62.5 -> 62
      {0.3125f, 0.312f},  // 312.5 -> 312
      {0.4375f, 0.438f},  // 437.5 -> 438
      {0.00049f, 0.0f},   // a drift this small reads as standing
      {1.23449f, 1.234f}, {2.5f, 2.5f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(PlayerController::RoundToThreeDecimals(c.value), c.rounded) << c.value;
  }
}

class PlayerControllerTest : public ControlTest {
 protected:
  // The body stands on ground whose top is at 0, and the main camera starts at yaw 0, looking
  // along +z. Tests that need the stick call ActivateControl themselves.
  PlayerControllerTest() {
    MakeGround();
    body_ = MakeBody("Worker", {0, 0, 0});
  }
  PlayerController& p() { return *body_.controller; }

  ControlBody body_;
};

TEST_F(PlayerControllerTest, MovesAlongTheCameraNotTheBody) {
  body_.controller->ActivateControl();
  // A body yaw that matches none of the camera yaws would show up in the results if movement
  // followed the body.
  body_.object->transform().SetEulerAngles({0, 45, 0});
  // At yaw 90 the camera looks along +x, so stick up gives +x and stick left gives +z. With 30
  // degrees of pitch the forward vector is only 0.866 long on the ground plane, so the expected 1
  // also shows that it is normalised again after flattening. Half stick keeps its half length.
  struct Case {
    float cameraYaw;
    Vec2 stick;
    Vec3 direction;
  } cases[] = {
      {0, {0, 1}, {0, 0, 1}},    {90, {0, 1}, {1, 0, 0}},  {0, {1, 0}, {1, 0, 0}},
      {180, {0, 1}, {0, 0, -1}}, {90, {-1, 0}, {0, 0, 1}}, {0, {0, 0.5f}, {0, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    AimCamera(c.cameraYaw, 30);  // the pitch never tilts the movement
    Stick(c.stick);
    // One frame is enough because the move direction is not smoothed, unlike the speed.
    Frames(1);
    EXPECT_NEAR(p()._moveDirection.x, c.direction.x, 1e-4f) << c.cameraYaw;
    EXPECT_NEAR(p()._moveDirection.y, 0.0f, 1e-6f) << c.cameraYaw;
    EXPECT_NEAR(p()._moveDirection.z, c.direction.z, 1e-4f) << c.cameraYaw;
  }
}

TEST_F(PlayerControllerTest, WalksAtTheRunSpeedAndHalfStickGivesHalf) {
  body_.controller->ActivateControl();
  AimCamera(90);
  Stick({0, 1});
  // The speed approaches its target gradually, so the test waits for it to settle before
  // comparing.
  Seconds(3);
  EXPECT_EQ(p()._currentState, State::Locomotion);
  EXPECT_NEAR(FlatSpeed(p()), 2.5f, 0.01f);
  EXPECT_EQ(p()._currentGait, Gait::Run);
  const Vec3 at = body_.object->transform().position();
  // At 2.5 per second three seconds cover at most 7.5; the bound of 5 leaves room for speeding up.
  EXPECT_GT(at.x, 5.0f);
  EXPECT_NEAR(at.z, 0.0f, 0.05f);

  Stick({0, 0.5f});
  Seconds(3);
  EXPECT_NEAR(FlatSpeed(p()), 1.25f, 0.01f);
  // 1.25 is below the Run limit of 1.95, so half stick also changes the gait.
  EXPECT_EQ(p()._currentGait, Gait::Walk);
}

TEST_F(PlayerControllerTest, SuperSpeedChangesTheTargetAtOnceAndTheSpeedSmoothly) {
  body_.controller->ActivateControl();
  Stick({0, 1});
  Seconds(3);
  ASSERT_NEAR(p()._currentMaxSpeed, 2.5f, 0.01f);
  const float before = p()._currentMaxSpeed;
  p().superSpeedEnabled = true;
  Frames(1);
  EXPECT_FLOAT_EQ(p()._targetMaxSpeed, 10.0f);
  // One smoothing step at rate 5 and 60 frames per second: from 2.5 the maximum rises by 7.5 * 5 /
  // 60 = 0.625, to about 3.125.
  EXPECT_NEAR(p()._currentMaxSpeed, before + (10.0f - before) * (5.0f / 60.0f), 1e-4f);
  // Under super speed Sprint starts only at 10, a value smoothing merely approaches. Four seconds
  // leave a gap far smaller than three-decimal rounding closes.
  Seconds(4);
  EXPECT_EQ(p()._currentGait, Gait::Sprint);
}

TEST_F(PlayerControllerTest, ReleasingTheStickDecaysTheSpeedToAnExactStop) {
  body_.controller->ActivateControl();
  Stick({0, 1});
  Seconds(2);
  Stick({0, 0});
  Frames(1);
  EXPECT_EQ(p()._moveDirection, Vec3{});
  const float first = FlatSpeed(p());
  Frames(1);
  // The ratio of two successive frames tests the decay rate whatever the starting speed: each
  // frame keeps 1 - 10/60, about 0.833 of it.
  EXPECT_NEAR(FlatSpeed(p()) / first, 1.0f - 10.0f / 60.0f, 1e-4f);
  Seconds(3);
  // Decay by a factor alone would leave a tiny remainder. Rounding to three decimals turns it into
  // an exact 0, which the Idle and stopped states can rely on.
  EXPECT_EQ(p()._speed2D, 0.0f);
  EXPECT_EQ(p()._currentGait, Gait::Idle);
  EXPECT_TRUE(p()._isStopped);
}

TEST_F(PlayerControllerTest, NotStrafingTurnsTheBodyToItsMovement) {
  // Strafing is on by default and would keep the body facing the camera's view.
  p()._alwaysStrafe = false;
  body_.controller->ActivateControl();
  Stick({1, 0});
  Seconds(2);
  const Vec3 f = body_.object->transform().forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-3f);
  EXPECT_NEAR(f.z, 0.0f, 1e-2f);
}

TEST_F(PlayerControllerTest, StrafingFacesTheCameraAndWalksSideways) {
  body_.controller->ActivateControl();
  body_.object->transform().SetEulerAngles({0, 60, 0});
  Stick({1, 0});
  Seconds(2);
  const Vec3 f = body_.object->transform().forward();
  // The body has turned from yaw 60 back to the camera's forward, +z, although it travels along
  // +x.
  EXPECT_NEAR(f.z, 1.0f, 1e-3f);
  EXPECT_GT(body_.object->transform().position().x, 2.0f);
  // The shuffle direction is relative to the body, so moving right while facing forward reads (1,
  // 0).
  EXPECT_NEAR(p()._shuffleDirectionX, 1.0f, 1e-3f);
  EXPECT_NEAR(p()._shuffleDirectionZ, 0.0f, 1e-3f);
}

TEST_F(PlayerControllerTest, StrafingUnderACameraLookingStraightDownKeepsTheFacing) {
  body_.controller->ActivateControl();
  body_.object->transform().SetEulerAngles({0, 90, 0});
  // Looking straight down, the camera's forward has no horizontal part, so there is no direction
  // to normalise or turn to. Its right vector is still level, which is why sideways movement
  // works.
  AimCamera(0, 90);  // no horizontal view left to face
  Stick({1, 0});
  Seconds(1);
  EXPECT_GT(body_.object->transform().position().x, 1.0f);  // it still strafes
  // The yaw must hold at 90; falling back to a default direction would swing the body round.
  EXPECT_NEAR(body_.object->transform().eulerAngles().y, 90.0f, 1e-3f);

  AimCamera(0, 30);  // a view again: it turns to it
  Seconds(2);
  EXPECT_NEAR(body_.object->transform().forward().z, 1.0f, 1e-3f);
}

TEST_F(PlayerControllerTest, StandingTurnedAwayFromTheViewTurnsInPlaceWithoutRotating) {
  body_.controller->ActivateControl();
  body_.object->transform().SetEulerAngles({0, 30, 0});
  Frames(20);
  EXPECT_TRUE(p()._isTurningInPlace);
  // The offset is signed, view yaw minus body yaw: 0 - 30 = -30.
  EXPECT_NEAR(p()._cameraRotationOffset, -30.0f, 0.5f);
  // Turning in place is only reported through the flag here; the transform keeps its yaw.
  EXPECT_NEAR(body_.object->transform().eulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(PlayerControllerTest, RotationRateIsDegreesPerSecondClockwise) {
  body_.controller->ActivateControl();
  // This frame records the facing that the next rate is measured from.
  Frames(1);
  body_.object->transform().SetEulerAngles({0, 10, 0});
  Frames(1);
  // 10 degrees in 1/60 s is 600 per second. Going from 10 to 4 below is -6 degrees, hence -360.
  EXPECT_NEAR(p()._rotationRate, 600.0f, 0.5f);
  body_.object->transform().SetEulerAngles({0, 4, 0});
  Frames(1);
  EXPECT_NEAR(p()._rotationRate, -360.0f, 0.5f);

  // A turn in a frame without game time has no rate, never an infinite one.
  engine::Time::SetTimeScale(0);
  body_.object->transform().SetEulerAngles({0, 40, 0});
  Frames(1);
  EXPECT_EQ(p()._rotationRate, 0.0f);
  // Head look, body look and lean are checked as well, since a non-finite value that entered a
  // smoothed quantity would stay there in later frames.
  EXPECT_TRUE(std::isfinite(p()._headLookX));
  EXPECT_TRUE(std::isfinite(p()._bodyLookX));
  EXPECT_TRUE(std::isfinite(p()._leanValue));
}

TEST_F(PlayerControllerTest, LeanStaysFiniteWithASprintSpeedOfZero) {
  p()._leanCurve = ResponseCurve::Linear();
  // SetSpeed sets the sprint speed along with the others, so a ratio of current speed to sprint
  // speed would be 0 / 0.
  p().SetSpeed(0.0f);
  body_.controller->ActivateControl();
  Frames(1);
  // The turn gives a non-zero rotation rate, so the lean has something to work with.
  body_.object->transform().SetEulerAngles({0, 10, 0});
  Frames(2);
  EXPECT_TRUE(std::isfinite(p()._leanValue));
}

TEST_F(PlayerControllerTest, InputFlagsGoTappedPressedHeldAndClearOnRelease) {
  body_.controller->ActivateControl();
  Frames(1);
  Stick({0, 1});
  // The first frame with input counts as a tap, and exactly one of the three flags is set at each
  // stage.
  Frames(1);
  EXPECT_TRUE(p()._movementInputTapped);
  EXPECT_FALSE(p()._movementInputPressed);
  EXPECT_FALSE(p()._movementInputHeld);
  // Five frames are about 0.083 s, past the tap but short of the 0.15 s that make a hold.
  Frames(4);
  EXPECT_FALSE(p()._movementInputTapped);
  EXPECT_TRUE(p()._movementInputPressed);
  EXPECT_FALSE(p()._movementInputHeld);
  Frames(7);  // 12 frames: past 0.15 s
  EXPECT_FALSE(p()._movementInputPressed);
  EXPECT_TRUE(p()._movementInputHeld);
  EXPECT_GT(body_.input->_movementInputDuration, 0.15f);
  Stick({0, 0});
  Frames(1);
  EXPECT_FALSE(p()._movementInputTapped || p()._movementInputPressed || p()._movementInputHeld);
  // The duration lives in the input component and must restart from zero, or the next tap would at
  // once read as held.
  EXPECT_EQ(body_.input->_movementInputDuration, 0.0f);
}

TEST_F(PlayerControllerTest, ParkedControllableNeitherMovesNorTurnsAndSettles) {
  p()._alwaysStrafe = false;
  body_.controller->ActivateControl();
  Stick({1, 0});
  Seconds(1);
  // The stick is still held, so a parked body that went on reading it would walk away.
  body_.controller->DeactivateControl();  // the stick stays held
  const Vec3 at = body_.object->transform().position();
  const engine::Quat facing = body_.object->transform().rotation();
  Seconds(2);
  // Compared exactly with the pose at the moment of parking: the body may not coast for even one
  // frame, although its internal speed still decays to zero.
  EXPECT_EQ(body_.object->transform().position(), at);
  EXPECT_EQ(body_.object->transform().rotation(), facing);
  EXPECT_FALSE(body_.input->enabled());
  EXPECT_FALSE(body_.rig->gameObject().activeSelf());
  EXPECT_EQ(p()._speed2D, 0.0f);
  EXPECT_EQ(p()._currentGait, Gait::Idle);
}

TEST_F(PlayerControllerTest, FallsWithDoubleGravityUntilPastGravityThenLands) {
  body_.object->transform().SetPosition({0, 30, 0});
  body_.controller->ActivateControl();
  // The first frame only enters the Fall state. Gravity accumulates from the next one, so the ten
  // frames below are exactly ten steps.
  Frames(1);
  EXPECT_EQ(p()._currentState, State::Fall);
  EXPECT_FALSE(p()._isGrounded);
  Frames(10);
  // Each step adds 2 * 9.81 / 60 = 0.327, which makes -3.27 after ten.
  EXPECT_NEAR(p()._velocity.y, -2.0f * 9.81f * 10.0f / 60.0f, 1e-3f);
  Frames(30);
  const float g = 9.81f;
  // Acceleration stops once the speed has passed 9.81, so it overshoots by at most one step and
  // ends between -9.81 and about -10.14.
  EXPECT_LE(p()._velocity.y, -g);
  EXPECT_GE(p()._velocity.y, -g - 2.0f * g / 60.0f - 1e-4f);
  const float terminal = p()._velocity.y;
  Frames(20);
  EXPECT_EQ(p()._velocity.y, terminal);
  EXPECT_LT(body_.object->transform().position().y, 30.0f);
  // 61 frames have run, a little over one second.
  EXPECT_GT(p()._fallingDuration, 0.9f);

  // The ground stops the fall; the last falling speed stays and presses the capsule down.
  Seconds(4);
  // About 22 units are left to fall at roughly 10 per second, so four seconds include the landing
  // with time to spare.
  EXPECT_EQ(p()._currentState, State::Locomotion);
  EXPECT_TRUE(p()._isGrounded);
  EXPECT_NEAR(body_.object->transform().position().y, 0.0f, 0.1f);
  EXPECT_EQ(p()._velocity.y, terminal);
}

TEST_F(PlayerControllerTest, LosingControlInMidAirStaysInFallWhereItIs) {
  body_.object->transform().SetPosition({0, 10, 0});
  body_.controller->ActivateControl();
  Frames(5);
  body_.controller->DeactivateControl();
  const Vec3 at = body_.object->transform().position();
  // Two seconds would be enough to reach the ground from here, so an unchanged position means that
  // falling is suspended too. Without contact the state has no reason to leave Fall.
  Seconds(2);
  EXPECT_EQ(p()._currentState, State::Fall);
  EXPECT_EQ(body_.object->transform().position(), at);
}

TEST_F(PlayerControllerTest, InclineStaysFiniteWhenTheRaysMeet) {
  world().BeginBatch();
  // As children of the body the two ray origins move with it. They start 0.8 apart along its
  // forward axis, and level ground under both gives an angle of 0.
  engine::GameObject* rear = world().CreateObject("Rear", &body_.object->transform());
  engine::GameObject* front = world().CreateObject("Front", &body_.object->transform());
  world().EndBatch();
  rear->transform().SetLocalPosition({0, 0.5f, -0.4f});
  front->transform().SetLocalPosition({0, 0.5f, 0.4f});
  p()._rearRayPos = rear;
  p()._frontRayPos = front;
  body_.controller->ActivateControl();
  Frames(10);
  EXPECT_NEAR(p()._inclineAngle, 0.0f, 1e-3f);

  // The hits now have no horizontal distance between them, so a slope taken as rise over run would
  // be 0 / 0.
  front->transform().SetLocalPosition({0, 0.5f, -0.4f});  // both rays from one point
  Frames(10);
  EXPECT_TRUE(std::isfinite(p()._inclineAngle));
  EXPECT_NEAR(p()._inclineAngle, 0.0f, 1e-3f);
}

TEST_F(PlayerControllerTest, AnimatorGetsTheParameterSetWithoutWarnings) {
  world().BeginBatch();
  auto* animator = body_.object->AddComponent<engine::Animator>();
  // Declares the parameters from the controller's own list, so a name added there appears here by
  // itself. A new Int or Bool whose name fits none of the patterns below needs its own branch; the
  // rest keep the default type.
  for (const char* name : PlayerController::kAnimatorParameters) {
    engine::AnimatorParameter param;
    param.name = name;
    const std::string n = name;
    if (n == "CurrentGait") {
      param.type = engine::AnimatorParameterType::Int;
    } else if (n.rfind("Is", 0) == 0 && n != "IsStrafing") {
      param.type = engine::AnimatorParameterType::Bool;
    } else if (n.rfind("MovementInput", 0) == 0) {
      param.type = engine::AnimatorParameterType::Bool;
    }
    animator->parameters.push_back(param);
  }
  p()._animator = animator;
  world().EndBatch();
  body_.controller->ActivateControl();
  Stick({0, 1});
  Seconds(2);
  EXPECT_EQ(animator->GetFloat("MoveSpeed"), p()._speed2D);
  EXPECT_EQ(animator->GetInteger("CurrentGait"), static_cast<int>(Gait::Run));
  EXPECT_EQ(animator->GetFloat("IsStrafing"), 1.0f);
  EXPECT_TRUE(animator->GetBool("IsGrounded"));
  EXPECT_TRUE(animator->GetBool("MovementInputHeld"));
  EXPECT_FALSE(animator->GetBool("IsStopped"));
  // Any line at warning level or above fails the test, so a complaint from another component
  // during the run counts too.
  for (const auto& line : log_.Lines()) {
    EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
  }
}

TEST_F(PlayerControllerTest, InputHandlersSurviveDisableAndNeverDouble) {
  // The input is a component of its own, so this reference outlives the controller destroyed
  // further down.
  MovementInput& input = *body_.input;
  Frames(1);
  EXPECT_EQ(input.onWalkToggled.Count(), 1);
  input.onWalkToggled.Invoke();
  EXPECT_TRUE(p()._isWalking);

  body_.controller->SetEnabled(false);
  EXPECT_EQ(input.onWalkToggled.Count(), 0);
  input.onWalkToggled.Invoke();
  // A handler left subscribed would have flipped the flag back to false.
  EXPECT_TRUE(p()._isWalking);

  body_.controller->SetEnabled(true);
  // A second subscription would toggle twice per call and look as if nothing had happened, so the
  // count is checked as well as the flag.
  EXPECT_EQ(input.onWalkToggled.Count(), 1);
  input.onWalkToggled.Invoke();
  EXPECT_FALSE(p()._isWalking);

  world().Destroy(body_.controller);
  // The frame lets the destruction complete. A handler left behind would then run on a controller
  // that no longer exists.
  Frames(1);
  EXPECT_EQ(input.onWalkToggled.Count(), 0);
  input.onWalkToggled.Invoke();  // nothing left to call
}

TEST_F(PlayerControllerTest, GatedAbilitiesListenOnlyWhenAllowed) {
  // MakeBody never sets the Allow flags, so this body shows the default: neither ability is
  // subscribed.
  ControlBody gated = MakeBody("Gated", {5, 0, 0});
  EXPECT_EQ(gated.input->onSprintActivated.Count(), 0);
  EXPECT_EQ(gated.input->onJumpPerformed.Count(), 0);

  // Wired by hand because the flags must be set before the batch ends; MakeBody closes its batch
  // before it returns.
  world().BeginBatch();
  engine::GameObject* object = world().CreateObject("Sprinter");
  auto* mover = object->AddComponent<engine::CharacterMover>();
  auto* input = object->AddComponent<MovementInput>();
  auto* sprinter = object->AddComponent<PlayerController>();
  sprinter->AllowSprinting = true;
  sprinter->AllowJumping = true;
  sprinter->_inputReader = input;
  sprinter->_controller = mover;
  // The rig is borrowed from the fixture's body, since a controller without one stops working.
  sprinter->_cameraController = body_.rig;
  sprinter->_groundLayerMask = engine::LayerMask::Of(groundLayer_);
  world().EndBatch();
  Frames(1);
  EXPECT_EQ(input->onSprintActivated.Count(), 1);
  EXPECT_EQ(input->onJumpPerformed.Count(), 1);  // in locomotion
  input->onSprintActivated.Invoke();
  EXPECT_TRUE(sprinter->_isSprinting);
  // Sprinting suspends strafing and its end restores it, so both flags are checked in each
  // direction.
  EXPECT_FALSE(sprinter->_isStrafing);
  input->onSprintDeactivated.Invoke();
  EXPECT_FALSE(sprinter->_isSprinting);
  EXPECT_TRUE(sprinter->_isStrafing);
}

TEST_F(PlayerControllerTest, ControlTogglesInputAndRigAndTellsListeners) {
  int activated = 0;
  int deactivated = 0;
  p().onActivateControl.Add([&] { ++activated; });
  p().onDeactivateControl.Add([&] {
    // Listeners run first, while input and rig are still on.
    EXPECT_TRUE(body_.input->enabled());
    ++deactivated;
  });
  body_.controller->ActivateControl();
  // No frame runs between the call and these checks: control changes take effect inside
  // ActivateControl and DeactivateControl.
  EXPECT_EQ(activated, 1);
  EXPECT_TRUE(body_.input->enabled());
  EXPECT_TRUE(body_.rig->enabled());
  EXPECT_TRUE(body_.rig->gameObject().activeSelf());
  body_.controller->DeactivateControl();
  EXPECT_EQ(deactivated, 1);
  EXPECT_FALSE(body_.input->enabled());
  EXPECT_FALSE(body_.rig->enabled());
  EXPECT_FALSE(body_.rig->gameObject().activeSelf());
}

TEST_F(PlayerControllerTest, HeldStickDrivesANewlyEnabledInputAtOnce) {
  body_.controller->DeactivateControl();
  // The stick moves while the input is disabled, so the component never sees the change itself.
  Stick({0.6f, 0});
  Frames(2);
  EXPECT_EQ(body_.input->_moveComposite, Vec2{});
  EXPECT_FALSE(body_.input->_movementInputDetected);
  body_.controller->ActivateControl();
  // Read straight after activation, without a frame. Enabling has to fetch the current control
  // value, or the body would stand still until the stick moved again.
  EXPECT_NEAR(body_.input->_moveComposite.x, 0.6f, 1e-6f);
  EXPECT_TRUE(body_.input->_movementInputDetected);
}

TEST_F(PlayerControllerTest, MissingReferencesStopTheControllerWithOneLogLine) {
  // Cleared after wiring but before the first frame, so activation itself also has to cope with
  // the missing rig.
  p()._cameraController.reset();
  body_.controller->ActivateControl();
  Stick({0, 1});
  Frames(10);
  EXPECT_EQ(body_.object->transform().position(), Vec3{});
  // Ten frames have run, so a count of one shows that the message is not repeated every frame.
  EXPECT_EQ(log_.Count("needs its input, capsule mover and camera rig"), 1);
}

}  // namespace
}  // namespace woodyard::test
