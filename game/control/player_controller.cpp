// PlayerController: control, the state machine, the per-frame steps and the animator output.
#include "game/control/player_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics.h"
#include "game/control/camera_controller.h"
#include "game/control/movement_input.h"

namespace woodyard {

using engine::Quat;
using engine::Vec3;

namespace {

// Degrees per second of body turn that count as a full-strength lean or look;
// CalculateSmoothedValue divides by it and clamps to -1..1.
constexpr float kMaxRateChange = 275.0f;
// Multiplied by the frame time to give the blend fraction per frame: at 0.02 s a smoothed value
// covers a tenth of the remaining gap.
constexpr float kSmoothness = 5.0f;
// Seconds for which one detected start holds _isStarting and keeps lean, head look and body look
// switched off.
constexpr float kStartDelay = 0.2f;

// Two vectors count as equal when their squared distance is below 1e-10.
bool SameVector(Vec3 a, Vec3 b) {
  return (a - b).SqrMagnitude() < 1e-10f;
}

// y set to 0, then normalised (zero when the length is 0.00001 or less).
Vec3 Flatten(Vec3 v) {
  return Vec3{v.x, 0.0f, v.z}.Normalized();
}

float SignedAngleAboutUp(Vec3 from, Vec3 to) {
  return Vec3::SignedAngle(from, to, Vec3::Up());
}

// Counts a hold-off timer down by dt; it ends at exactly 0 instead of going below.
float CountDown(float timer, float dt) {
  // Callers test the result with == 0.0f, so a step past the end must give a true zero: 0.01 left
  // with a dt of 0.02 returns 0, not -0.01. What remains is also capped at 1 second.
  if (timer > 0.0f && timer - dt >= 0.0f) return std::min(timer - dt, 1.0f);
  return 0.0f;
}

float SmoothStep(float from, float to, float t) {
  t = engine::Clamp01(t);
  // The cubic 3t² - 2t³ flattens near 0 and 1, so small fractions move less than a linear blend
  // would: t = 0.2 gives 0.12 - 0.016 = 0.104.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

// The animator parameters by name, hashed at compile time: the per-frame output does no string
// work.
namespace anim {
// Being constexpr, it only compiles while the animator's StringToHash can be evaluated at compile
// time. The names passed here are spelled a second time in kAnimatorParameters, so a rename has to
// be made in both places.
constexpr int Id(std::string_view name) {
  return engine::Animator::StringToHash(name);
}
constexpr int kLeanValue = Id("LeanValue");
constexpr int kHeadLookX = Id("HeadLookX");
constexpr int kHeadLookY = Id("HeadLookY");
constexpr int kBodyLookX = Id("BodyLookX");
constexpr int kBodyLookY = Id("BodyLookY");
constexpr int kIsStrafing = Id("IsStrafing");
constexpr int kInclineAngle = Id("InclineAngle");
constexpr int kMoveSpeed = Id("MoveSpeed");
constexpr int kCurrentGait = Id("CurrentGait");
constexpr int kStrafeDirectionX = Id("StrafeDirectionX");
constexpr int kStrafeDirectionZ = Id("StrafeDirectionZ");
constexpr int kForwardStrafe = Id("ForwardStrafe");
constexpr int kCameraRotationOffset = Id("CameraRotationOffset");
constexpr int kMovementInputHeld = Id("MovementInputHeld");
constexpr int kMovementInputPressed = Id("MovementInputPressed");
constexpr int kMovementInputTapped = Id("MovementInputTapped");
constexpr int kShuffleDirectionX = Id("ShuffleDirectionX");
constexpr int kShuffleDirectionZ = Id("ShuffleDirectionZ");
constexpr int kIsTurningInPlace = Id("IsTurningInPlace");
constexpr int kIsCrouching = Id("IsCrouching");
constexpr int kFallingDuration = Id("FallingDuration");
constexpr int kIsGrounded = Id("IsGrounded");
constexpr int kIsWalking = Id("IsWalking");
constexpr int kIsStopped = Id("IsStopped");
constexpr int kLocomotionStartDirection = Id("LocomotionStartDirection");
constexpr int kIsStarting = Id("IsStarting");
constexpr int kIsJumping = Id("IsJumping");
}  // namespace anim

}  // namespace

PlayerController::PlayerController() = default;

// ---------------------------------------------------------------------------------------------
// Control and public operations

void PlayerController::ActivateControl() {
  Controllable::ActivateControl();
  if (MovementInput* input = _inputReader.get()) input->SetEnabled(true);
  if (CameraController* rig = _cameraController.get()) {
    rig->SetEnabled(true);
    rig->gameObject().SetActive(true);
  }
}

void PlayerController::DeactivateControl() {
  Controllable::DeactivateControl();
  if (MovementInput* input = _inputReader.get()) input->SetEnabled(false);
  if (CameraController* rig = _cameraController.get()) {
    rig->SetEnabled(false);
    rig->gameObject().SetActive(false);
  }
}

// With the three speeds equal, both thresholds in GaitFor fall on the same value, so Run is no
// longer reached. After SetSpeed(4), a speed of 3.9 is Walk and 4.0 is Sprint.
void PlayerController::SetSpeed(float val) {
  _walkSpeed = val;
  _runSpeed = val;
  _sprintSpeed = val;
}

void PlayerController::AddTargetCandidate(engine::GameObject* newTarget) {
  // Duplicates are accepted; RemoveTarget erases every entry for the object, so one removal undoes
  // several adds.
  if (newTarget) _currentTargetCandidates.emplace_back(newTarget);
}

void PlayerController::RemoveTarget(engine::GameObject* targetToRemove) {
  std::erase_if(_currentTargetCandidates,
                [targetToRemove](const engine::Ref<engine::GameObject>& r) {
                  return r.get() == targetToRemove;
                });
}

// ---------------------------------------------------------------------------------------------
// Input handlers

void PlayerController::ToggleWalk() {
  // Walking can be switched on only on the ground and outside a sprint, but it can be switched off
  // at any time, since a set flag makes the whole expression false.
  _isWalking = !_isWalking && _isGrounded && !_isSprinting;
}

void PlayerController::ActivateSprint() {
  if (_isCrouching) return;
  // Sprinting suspends strafing so that the body faces its own movement. The reasons to strafe
  // (_alwaysStrafe, aim, lock-on) stay stored, and DeactivateSprint reads them to restore it.
  _isStrafing = false;
  _isSprinting = true;
  _isWalking = false;
}

void PlayerController::DeactivateSprint() {
  _isSprinting = false;
  if (_alwaysStrafe || _isAiming || _isLockedOn) _isStrafing = true;
}

void PlayerController::ActivateCrouch() {
  // The key is recorded before the ground test, so in the air only this flag changes and the
  // capsule keeps its size. On the ground _isCrouching is set here, and UpdateLocomotionState
  // makes the switch to the Crouch state on its next pass.
  _crouchKeyPressed = true;
  if (!_isGrounded) return;
  CapsuleCrouchingSize(true);
  DeactivateSprint();
  _isCrouching = true;
}

void PlayerController::DeactivateCrouch() {
  _crouchKeyPressed = false;
  // Under a low ceiling, or while sliding, only the key release is recorded and the capsule stays
  // small, so it cannot grow into the geometry above. UpdateCrouchState tries again each frame
  // until _cannotStandUp clears.
  if (!_cannotStandUp && !_isSliding) {
    CapsuleCrouchingSize(false);
    _isCrouching = false;
  }
}

void PlayerController::ActivateAim() {
  _isAiming = true;
  // Aiming during a sprint does not start strafing at once; DeactivateSprint sees _isAiming and
  // turns it on when the sprint ends.
  _isStrafing = !_isSprinting;
}

void PlayerController::DeactivateAim() {
  _isAiming = false;
  _isStrafing = !_isSprinting && (_alwaysStrafe || _isLockedOn);
}

void PlayerController::ToggleLockOn() {
  EnableLockOn(!_isLockedOn);
}

// Shared by the toggle and by UpdateBestTarget, which calls it with false when no candidate is
// left. A lock switched on with no candidate therefore lasts only until the next target update.
void PlayerController::EnableLockOn(bool enable) {
  _isLockedOn = enable;
  _isStrafing = enable ? !_isSprinting : (_alwaysStrafe || _isAiming);
}

void PlayerController::LocomotionToJumpState() {
  SwitchState(AnimationState::Jump);
}

void PlayerController::CrouchToJumpState() {
  // A jump needs the standing capsule, so it is refused while the ceiling check says there is no
  // room. DeactivateCrouch then restores the capsule before the state changes.
  if (_cannotStandUp) return;
  DeactivateCrouch();
  SwitchState(AnimationState::Jump);
}

// Centre and height must change together to keep the capsule's bottom near the feet. With the
// defaults, standing gives 0.93 - 0.9 = 0.03 and crouching gives 0.6 - 0.6 = 0; changing the
// height alone would lift the bottom or sink it.
void PlayerController::CapsuleCrouchingSize(bool crouching) {
  engine::CharacterMover* mover = _controller.get();
  if (!mover) return;
  mover->center = {0.0f, crouching ? _capsuleCrouchingCentre : _capsuleStandingCentre, 0.0f};
  mover->height = crouching ? _capsuleCrouchingHeight : _capsuleStandingHeight;
}

// Listeners are added on enable and dropped on disable, so a controller that is switched off and
// on again (or destroyed before its input) never leaves a handler behind or loses one.
void PlayerController::SubscribeInputHandlers() {
  MovementInput* input = _inputReader.get();
  if (!input) return;
  input->onWalkToggled.Add([this] { ToggleWalk(); }, this);
  // The Allow... gates for sprint, crouch, aim and lock-on are read here, at subscription.
  // Changing one while the controller is enabled neither adds nor removes its handler until the
  // next disable and enable.
  if (AllowSprinting) {
    input->onSprintActivated.Add([this] { ActivateSprint(); }, this);
    input->onSprintDeactivated.Add([this] { DeactivateSprint(); }, this);
  }
  if (AllowCrouching) {
    input->onCrouchActivated.Add([this] { ActivateCrouch(); }, this);
    input->onCrouchDeactivated.Add([this] { DeactivateCrouch(); }, this);
  }
  if (AllowAiming) {
    input->onAimActivated.Add([this] { ActivateAim(); }, this);
    input->onAimDeactivated.Add([this] { DeactivateAim(); }, this);
  }
  if (AllowLockOn) input->onLockOnToggled.Add([this] { ToggleLockOn(); }, this);
  // Jump handlers otherwise come and go with the state through EnterState and ExitState.
  // Re-enabling does not re-enter the state, so the listener that OnDisable dropped has to be put
  // back here for the two states that use one.
  if (AllowJumping && _currentState == AnimationState::Locomotion) SubscribeJump(false);
  if (AllowJumping && AllowCrouching && _currentState == AnimationState::Crouch) {
    SubscribeJump(true);
  }
}

void PlayerController::UnsubscribeInputHandlers() {
  // Cleared before the input is looked up, so that even with the input gone SubscribeJump does not
  // take a stale id for a live listener and refuse to subscribe.
  jumpListener_ = 0;
  MovementInput* input = _inputReader.get();
  if (!input) return;
  // The whole list is walked whatever the gates say now, because a gate may have been changed
  // since the handlers were added.
  for (engine::Event<>* e :
       {&input->onWalkToggled, &input->onSprintActivated, &input->onSprintDeactivated,
        &input->onCrouchActivated, &input->onCrouchDeactivated, &input->onAimActivated,
        &input->onAimDeactivated, &input->onJumpPerformed, &input->onLockOnToggled}) {
    e->RemoveOwner(this);
  }
}

void PlayerController::SubscribeJump(bool crouchJump) {
  MovementInput* input = _inputReader.get();
  // At most one jump listener exists at a time. Because a second request is ignored, the old
  // state's handler must be removed before the new state asks for its own; SwitchState guarantees
  // that by exiting first.
  if (!input || jumpListener_ != 0) return;
  jumpListener_ = crouchJump
                      ? input->onJumpPerformed.Add([this] { CrouchToJumpState(); }, this)
                      : input->onJumpPerformed.Add([this] { LocomotionToJumpState(); }, this);
}

void PlayerController::UnsubscribeJump() {
  if (jumpListener_ == 0) return;
  if (MovementInput* input = _inputReader.get()) input->onJumpPerformed.Remove(jumpListener_);
  jumpListener_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle and the state machine

bool PlayerController::HasRequiredReferences() const {
  // The animator is left out on purpose of this test, as each use of it checks for null. The three
  // named here are dereferenced unchecked by the per-frame steps, which therefore must run only
  // after this returns true.
  return _inputReader && _controller && _cameraController;
}

bool PlayerController::InputEnabled() const {
  MovementInput* input = _inputReader.get();
  return input && input->enabled();
}

void PlayerController::OnEnable() {
  SubscribeInputHandlers();
}

void PlayerController::OnDisable() {
  UnsubscribeInputHandlers();
}

void PlayerController::Start() {
  // Looks up a child transform by name; if there is none, Move skips placing the lock-on marker.
  _targetLockOnPos = transform().Find("TargetLockOnPos");
  _isStrafing = _alwaysStrafe;
  // Until this switch the state is Base, in which Update polls the input but runs no steps.
  SwitchState(AnimationState::Locomotion);
}

// Exit runs before enter, since both use jumpListener_. There is no test for an unchanged state:
// switching to the current one runs its exit and entry again. A switch made inside an
// Update...State method does not end that method, so its remaining steps still run in the same
// frame.
void PlayerController::SwitchState(AnimationState newState) {
  ExitState(_currentState);
  _currentState = newState;
  EnterState(newState);
}

void PlayerController::EnterState(AnimationState state) {
  engine::Animator* animator = _animator.get();
  switch (state) {
    case AnimationState::Base:
      _previousRotation = transform().forward();
      break;
    case AnimationState::Locomotion:
      if (AllowJumping) SubscribeJump(false);
      break;
    case AnimationState::Jump:
      if (!AllowJumping) break;
      if (animator) animator->SetBool(anim::kIsJumping, true);
      _isSliding = false;
      // Sets the vertical speed only, so the horizontal run-up carries into the jump. With the
      // default force of 10, a gravity of -10 and the multiplier of 2, the rise lasts 10 / 20 =
      // 0.5 seconds.
      _velocity.y = _jumpForce;
      break;
    case AnimationState::Fall:
      _fallStartTime = engine::Time::time();
      _fallingDuration = 0.0f;
      // A fall starts from rest vertically. This matters after walking off an edge, because the
      // downward speed of the previous landing is not reset in Locomotion and would otherwise be
      // carried into the new fall.
      _velocity.y = 0.0f;
      DeactivateCrouch();
      _isSliding = false;
      break;
    case AnimationState::Crouch:
      if (AllowCrouching && AllowJumping) SubscribeJump(true);
      break;
  }
}

void PlayerController::ExitState(AnimationState state) {
  switch (state) {
    case AnimationState::Locomotion:
    case AnimationState::Crouch:
      UnsubscribeJump();
      break;
    case AnimationState::Jump:
      if (engine::Animator* animator = _animator.get()) {
        animator->SetBool(anim::kIsJumping, false);
      }
      break;
    case AnimationState::Base:
    case AnimationState::Fall:
      break;
  }
}

void PlayerController::Update() {
  if (!HasRequiredReferences()) {
    // The flag is not reset, so a badly wired controller logs once rather than every frame.
    if (!missingReferencesLogged_) {
      missingReferencesLogged_ = true;
      engine::LogError("PlayerController on '" + gameObject().Path() +
                       "' needs its input, capsule mover and camera rig; it does not run");
    }
    return;
  }
  // Polled ahead of the state's steps, which read the input's fields in CalculateInput.
  _inputReader->Poll();
  switch (_currentState) {
    case AnimationState::Base:
      break;
    case AnimationState::Locomotion:
      UpdateLocomotionState();
      break;
    case AnimationState::Fall:
      UpdateFallState();
      break;
    case AnimationState::Jump:
      if (AllowJumping) UpdateJumpState();
      break;
    case AnimationState::Crouch:
      if (AllowCrouching) UpdateCrouchState();
      break;
  }
}

void PlayerController::UpdateLocomotionState() {
  UpdateBestTarget();
  GroundedCheck();
  // Entering Fall calls DeactivateCrouch, which normally makes the next test false. A body with
  // _cannotStandUp or _isSliding set stays crouched and goes on to the Crouch state.
  if (!_isGrounded) SwitchState(AnimationState::Fall);
  if (_isCrouching) SwitchState(AnimationState::Crouch);
  // The two enable checks read _isStarting and _isTurningInPlace as the previous frame left them,
  // since CheckIfStarting and FaceMoveDirection come later. The order below matters too: the start
  // check needs the direction and speed from CalculateMoveDirection, and the animator is written
  // last so that it gets this frame's results.
  CheckEnableTurns();
  CheckEnableLean();
  CalculateRotationalAdditives(_enableLean, _enableHeadTurn, _enableBodyTurn);
  CalculateMoveDirection();
  CheckIfStarting();
  CheckIfStopped();
  FaceMoveDirection();
  Move();
  UpdateAnimatorController();
}

void PlayerController::UpdateFallState() {
  UpdateBestTarget();
  GroundedCheck();
  // Lean is forced off in the air. The head and body flags are not recomputed here, so they keep
  // the values they had when the body left the ground.
  CalculateRotationalAdditives(false, _enableHeadTurn, _enableBodyTurn);
  CalculateMoveDirection();
  FaceMoveDirection();
  ApplyGravity();
  Move();
  UpdateAnimatorController();
  // The mover's own ground flag ends the fall, not the sphere test in _isGrounded, and it is read
  // after Move so that it reflects this frame's step. The downward speed is kept, and in
  // Locomotion it goes on pressing the body to the ground.
  if (_controller->isGrounded()) SwitchState(AnimationState::Locomotion);
  // Computed after the animator output, so the animator sees the previous frame's duration. The
  // final value stays until the next fall resets it.
  _fallingDuration = engine::Time::time() - _fallStartTime;
}

void PlayerController::UpdateJumpState() {
  UpdateBestTarget();
  ApplyGravity();
  // The top of the jump: once gravity has used up the upward speed the Fall state takes over, and
  // its entry sets the vertical speed to 0 for the Move below.
  if (_velocity.y <= 0.0f) {
    if (engine::Animator* animator = _animator.get()) {
      animator->SetBool(anim::kIsJumping, false);
    }
    SwitchState(AnimationState::Fall);
  }
  GroundedCheck();
  CalculateRotationalAdditives(false, _enableHeadTurn, _enableBodyTurn);
  CalculateMoveDirection();
  FaceMoveDirection();
  Move();
  UpdateAnimatorController();
}

void PlayerController::UpdateCrouchState() {
  UpdateBestTarget();
  GroundedCheck();
  if (!_isGrounded) {
    DeactivateCrouch();
    CapsuleCrouchingSize(false);
    SwitchState(AnimationState::Fall);
  }
  // Has to run before the test below: releasing the key under a low ceiling leaves the body
  // crouched, and it stands up in the first frame in which this check finds room.
  CeilingHeightCheck();
  if (!_crouchKeyPressed && !_cannotStandUp) {
    DeactivateCrouch();
    SwitchToLocomotionState();
  }
  if (!_isCrouching) {
    CapsuleCrouchingSize(false);
    SwitchToLocomotionState();
  }
  CheckEnableTurns();
  CheckEnableLean();
  CalculateRotationalAdditives(false, _enableHeadTurn, false);
  CalculateMoveDirection();
  CheckIfStarting();
  CheckIfStopped();
  FaceMoveDirection();
  Move();
  UpdateAnimatorController();
}

// ---------------------------------------------------------------------------------------------
// Per-frame steps

void PlayerController::UpdateBestTarget() {
  // Expired references go first, because the loop below dereferences each candidate without a
  // check.
  std::erase_if(_currentTargetCandidates,
                [](const engine::Ref<engine::GameObject>& r) { return !r; });
  engine::GameObject* best = nullptr;
  // A lone candidate is taken whatever its direction, even behind the camera.
  if (_currentTargetCandidates.size() == 1) {
    best = _currentTargetCandidates.front().get();
  } else if (!_currentTargetCandidates.empty()) {
    // The candidate nearest to the camera's view.
    const Vec3 view = _cameraController->GetCameraForwardZeroedYNormalised();
    float bestAngle = 0.0f;
    for (const auto& candidate : _currentTargetCandidates) {
      const Vec3 toTarget = Flatten(candidate->transform().position() - transform().position());
      const float angle = Vec3::Angle(view, toTarget);
      // The !best test lets the first candidate set the angle to beat; the strict comparison keeps
      // the earlier one on a tie.
      if (!best || angle < bestAngle) {
        best = candidate.get();
        bestAngle = angle;
      }
    }
  }
  // Chosen afresh each frame, also while locked on, so turning the camera can move the lock to
  // another candidate.
  _currentLockOnTarget = best;
  if (!best && _isLockedOn) EnableLockOn(false);
}

void PlayerController::GroundedCheck() {
  const Vec3 p = _controller->transform().position();
  // The offset is subtracted, so the default of -0.14 raises the sphere's centre to 0.14 above the
  // position. With a radius of 0.28 the test then reaches 0.14 below it.
  const Vec3 spherePosition{p.x, p.y - _groundedOffset, p.z};
  _isGrounded = engine::Physics::CheckSphere(spherePosition, _controller->radius, _groundLayerMask,
                                             engine::QueryTriggerInteraction::Ignore);
  if (_isGrounded) GroundInclineCheck();
}

void PlayerController::GroundInclineCheck() {
  engine::Transform* rear = _rearRayPos.get();
  engine::Transform* front = _frontRayPos.get();
  // Both probes are needed to measure a slope; without them _inclineAngle keeps its last value.
  if (!rear || !front) return;
  // The x component of the body's rotation quaternion, taken as degrees, as the rig was built.
  const Quat rayRotation = Quat::Euler(transform().rotation().x, 0.0f, 0.0f);
  rear->SetRotation(rayRotation);
  front->SetRotation(rayRotation);

  engine::PhysicsRaycastHit rearHit;
  engine::PhysicsRaycastHit frontHit;
  const float unlimited = std::numeric_limits<float>::infinity();
  const bool rearFound = engine::Physics::Raycast(rear->position(), -rear->up(), &rearHit,
                                                  unlimited, _groundLayerMask);
  const bool frontFound = engine::Physics::Raycast(front->position(), -front->up(), &frontHit,
                                                   unlimited, _groundLayerMask);
  const Vec3 P = frontFound ? frontHit.point : Vec3{};
  const Vec3 Q = rearFound ? rearHit.point : Vec3{};
  const float horizontal = std::sqrt((P.x - Q.x) * (P.x - Q.x) + (P.z - Q.z) * (P.z - Q.z));
  // Rise over horizontal run between the front and rear hits, in degrees: a front point 0.5 higher
  // at a distance of 0.5 gives 45, and a lower front point gives a negative angle.
  float angle = std::atan((P.y - Q.y) / horizontal) * engine::kRad2Deg;
  // Hit points with no horizontal distance and no rise between them give no slope: read flat.
  if (!std::isfinite(angle)) angle = 0.0f;
  _inclineAngle = engine::Lerp(_inclineAngle, angle, 20.0f * engine::Time::deltaTime());
}

void PlayerController::CeilingHeightCheck() {
  engine::Transform* front = _frontRayPos.get();
  const float rayHeight = front ? front->localPosition().y : 0.0f;
  const Vec3 body = transform().position();
  engine::PhysicsRaycastHit hit;
  const bool found =
      engine::Physics::Raycast({body.x, body.y + rayHeight, body.z}, transform().up(), &hit,
                               std::numeric_limits<float>::infinity(), _groundLayerMask);
  // The ray starts rayHeight above the body's position, so that much of the standing height is
  // already accounted for. With a height of 1.8 and a ray start at 0.5, a hit nearer than 1.3
  // blocks standing up; no hit means there is room. Only layers in the ground mask count as
  // ceiling.
  _cannotStandUp = found && hit.distance < _capsuleStandingHeight - rayHeight;
}

void PlayerController::CheckEnableTurns() {
  const float dt = engine::Time::deltaTime();
  _headLookDelay = CountDown(_headLookDelay, dt);
  // Head look stays on while turning in place, unlike body look and lean, because
  // CalculateRotationalAdditives has a separate head value for that case.
  _enableHeadTurn = _headLookDelay == 0.0f && !_isStarting;
  _bodyLookDelay = CountDown(_bodyLookDelay, dt);
  _enableBodyTurn = _bodyLookDelay == 0.0f && !(_isStarting || _isTurningInPlace);
}

void PlayerController::CheckEnableLean() {
  _leanDelay = CountDown(_leanDelay, engine::Time::deltaTime());
  _enableLean = _leanDelay == 0.0f && !(_isStarting || _isTurningInPlace);
}

void PlayerController::CalculateRotationalAdditives(bool leansActivated, bool headLookActivated,
                                                    bool bodyLookActivated) {
  const float dt = engine::Time::deltaTime();
  if (leansActivated || headLookActivated || bodyLookActivated) {
    _currentRotation = transform().forward();
    if (SameVector(_currentRotation, _previousRotation)) {
      _rotationRate = 0.0f;
    } else {
      // Swapping the arguments and negating gives the signed turn from the previous facing to the
      // current one, per second. A turn of 5.5 degrees in 0.02 s is a rate of 275, which is full
      // strength.
      _rotationRate = -SignedAngleAboutUp(_currentRotation, _previousRotation) / dt;
      // A frame without game time has no rate of turn.
      if (!std::isfinite(_rotationRate)) _rotationRate = 0.0f;
    }
  }

  // A switched-off lean is not cut to 0 but given 0 as its target, so it eases back. The looks
  // below do the same, easing to their curve's value at 0.
  _initialLeanValue = leansActivated ? _rotationRate : 0.0f;
  // Share of the sprint speed, using the previous frame's _speed2D: 2.1 against 7 gives 0.3, the
  // point at which _leanCurve is read to scale the lean.
  float leanReference = _speed2D / SpeedOrSuper(_sprintSpeed);
  if (!std::isfinite(leanReference)) leanReference = 0.0f;  // a sprint speed of 0
  _leanValue =
      CalculateSmoothedValue(_leanValue, _initialLeanValue, _leanCurve, leanReference, true);

  if (headLookActivated && _isTurningInPlace) {
    _initialTurnValue = _cameraRotationOffset;
    // While the body turns in place the head follows the angle to the camera instead of the turn
    // rate: an offset of 90 degrees aims at 0.45.
    _headLookX = engine::Lerp(_headLookX, _initialTurnValue / 200.0f, 5.0f * dt);
  } else {
    _initialTurnValue = headLookActivated ? _rotationRate : 0.0f;
    _headLookX =
        CalculateSmoothedValue(_headLookX, _initialTurnValue, _headLookXCurve, _headLookX, false);
  }

  _initialTurnValue = bodyLookActivated ? _rotationRate : 0.0f;
  _bodyLookX =
      CalculateSmoothedValue(_bodyLookX, _initialTurnValue, _bodyLookXCurve, _headLookX, false);

  float cameraTilt = _cameraController->GetCameraTiltX();
  // Folds a tilt of 0..360 into -180..180, so 350 becomes -10 and gives a look of about 0.056. The
  // clamp then limits positive tilts: from 18 degrees up the result stays at -0.1.
  if (cameraTilt > 180.0f) cameraTilt -= 360.0f;
  _headLookY = std::clamp(cameraTilt / -180.0f, -0.1f, 1.0f);
  _bodyLookY = _headLookY;

  _previousRotation = _currentRotation;
}

float PlayerController::CalculateSmoothedValue(float mainVariable, float newValue,
                                               const ResponseCurve& curve, float referenceValue,
                                               bool isMultiplier) const {
  float change = std::clamp(newValue / kMaxRateChange, -1.0f, 1.0f);
  // The curve has two uses. As a multiplier it is read at referenceValue and scales the clamped
  // rate; otherwise it is read at the rate itself and referenceValue is ignored. A rate of 137.5
  // gives 0.5, so the target is 0.5 * curve(reference) or curve(0.5).
  change = isMultiplier ? change * curve.Evaluate(referenceValue) : curve.Evaluate(change);
  if (change == mainVariable) return mainVariable;
  return engine::Lerp(mainVariable, change, kSmoothness * engine::Time::deltaTime());
}

void PlayerController::CalculateInput() {
  MovementInput& input = *_inputReader;
  if (input._movementInputDetected) {
    const float held = input._movementInputDuration;
    // Tapped covers the first frame of a movement, before any time has been added. With frames of
    // 0.06 s and the default threshold of 0.15, the durations 0, 0.06, 0.12 and 0.18 read as
    // tapped, pressed, pressed and held.
    if (held == 0.0f) {
      _movementInputTapped = true;
    } else if (held > 0.0f && held < _buttonHoldThreshold) {
      _movementInputTapped = false;
      _movementInputPressed = true;
      _movementInputHeld = false;
    } else {
      _movementInputTapped = false;
      _movementInputPressed = false;
      _movementInputHeld = true;
    }
    // The duration is kept in the input object but advanced and reset here, after it has been
    // classified; adding the time earlier would lose the tapped frame.
    input._movementInputDuration += engine::Time::deltaTime();
  } else {
    input._movementInputDuration = 0.0f;
    _movementInputTapped = false;
    _movementInputPressed = false;
    _movementInputHeld = false;
  }
  const Vec3 forward = _cameraController->GetCameraForwardZeroedYNormalised();
  const Vec3 right = _cameraController->GetCameraRightZeroedYNormalised();
  // Not normalised, so the stick's deflection scales the speed: half forward at a maximum of 2.5
  // aims for 1.25.
  _moveDirection = forward * input._moveComposite.y + right * input._moveComposite.x;
}

void PlayerController::CalculateMoveDirection() {
  CalculateInput();
  const float dt = engine::Time::deltaTime();

  // The order sets the priority: crouching overrides sprinting, and sprinting overrides walking.
  // In the air the target is the current maximum itself, so the speed limit does not change until
  // landing.
  if (!_isGrounded) {
    _targetMaxSpeed = _currentMaxSpeed;
  } else if (_isCrouching) {
    _targetMaxSpeed = SpeedOrSuper(_walkSpeed);
  } else if (_isSprinting) {
    _targetMaxSpeed = SpeedOrSuper(_sprintSpeed);
  } else if (_isWalking) {
    _targetMaxSpeed = SpeedOrSuper(_walkSpeed);
  } else {
    _targetMaxSpeed = SpeedOrSuper(_runSpeed);
  }
  _currentMaxSpeed = engine::Lerp(_currentMaxSpeed, _targetMaxSpeed, _ANIMATION_DAMP_TIME * dt);

  _targetVelocity.x = _moveDirection.x * _currentMaxSpeed;
  _targetVelocity.z = _moveDirection.z * _currentMaxSpeed;
  // A second easing on top of the one for the maximum speed. Only x and z are touched; y belongs
  // to the jump and fall code.
  _velocity.z = engine::Lerp(_velocity.z, _targetVelocity.z, _speedChangeDamping * dt);
  _velocity.x = engine::Lerp(_velocity.x, _targetVelocity.x, _speedChangeDamping * dt);

  // Easing approaches 0 without quite reaching it; the rounding turns anything below 0.0005 into
  // an exact 0.
  _speed2D = RoundToThreeDecimals(std::sqrt(_velocity.x * _velocity.x + _velocity.z * _velocity.z));

  const Vec3 forward = transform().forward();
  _newDirectionDifferenceAngle =
      SameVector(forward, _moveDirection) ? 0.0f : SignedAngleAboutUp(forward, _moveDirection);

  CalculateGait();
}

float PlayerController::RoundToThreeDecimals(float value) {
  // rint follows the default rounding mode, to nearest with halves to even.
  return std::rint(value * 1000.0f) / 1000.0f;
}

PlayerController::GaitState PlayerController::GaitFor(float speed2D) const {
  if (speed2D < 0.01f) return GaitState::Idle;
  if (superSpeedEnabled) return speed2D < supperSpeed ? GaitState::Walk : GaitState::Sprint;
  // Thresholds lie midway between neighbouring speeds. With the defaults of 1.4, 2.5 and 7, Walk
  // ends at 1.95 and Run at 4.75.
  const float runThreshold = (_walkSpeed + _runSpeed) / 2.0f;
  const float sprintThreshold = (_runSpeed + _sprintSpeed) / 2.0f;
  if (speed2D < runThreshold) return GaitState::Walk;
  if (speed2D < sprintThreshold) return GaitState::Run;
  return GaitState::Sprint;
}

void PlayerController::CalculateGait() {
  _currentGait = GaitFor(_speed2D);
}

void PlayerController::CheckIfStarting() {
  _locomotionStartTimer = CountDown(_locomotionStartTimer, engine::Time::deltaTime());
  bool isStartingCheck = false;
  if (_locomotionStartTimer > 0.0f) {
    isStartingCheck = true;
  } else {
    // A start means there is input but little speed yet, and only when not strafing. If that still
    // holds when the timer runs out, the delays are armed again and _isStarting stays set without
    // a gap.
    isStartingCheck = _moveDirection.Magnitude() > 0.01f && _speed2D < 1.0f && !_isStrafing;
    if (isStartingCheck) {
      // The direction is captured only on the first frame of a start; as the body turns toward its
      // movement the angle shrinks, and later frames would overwrite the initial one.
      if (!_isStarting) {
        _locomotionStartDirection = _newDirectionDifferenceAngle;
        if (engine::Animator* animator = _animator.get()) {
          animator->SetFloat(anim::kLocomotionStartDirection, _locomotionStartDirection);
        }
      }
      _locomotionStartTimer = kStartDelay;
      _bodyLookDelay = kStartDelay;
      _headLookDelay = kStartDelay;
      _leanDelay = kStartDelay;
    }
  }
  _isStarting = isStartingCheck;
  if (engine::Animator* animator = _animator.get()) {
    animator->SetBool(anim::kIsStarting, _isStarting);
  }
}

void PlayerController::CheckIfStopped() {
  // The direction must be exactly zero, so the slightest input counts as not stopped, even at low
  // speed.
  _isStopped = _moveDirection.Magnitude() == 0.0f && _speed2D < 0.5f;
}

void PlayerController::UpdateStrafeDirection(float targetZ, float targetX) {
  const float dt = engine::Time::deltaTime();
  _strafeDirectionZ = engine::Lerp(_strafeDirectionZ, targetZ, _ANIMATION_DAMP_TIME * dt);
  _strafeDirectionX = engine::Lerp(_strafeDirectionX, targetX, _ANIMATION_DAMP_TIME * dt);
  _strafeDirectionZ = RoundToThreeDecimals(_strafeDirectionZ);
  _strafeDirectionX = RoundToThreeDecimals(_strafeDirectionX);
}

void PlayerController::FaceMoveDirection() {
  const float dt = engine::Time::deltaTime();
  engine::Transform& body = transform();
  const Vec3 characterForward = Flatten(body.forward());
  const Vec3 characterRight = Flatten(body.right());
  const Vec3 directionForward = Flatten(_moveDirection);

  _cameraForward = _cameraController->GetCameraForwardZeroedYNormalised();
  const Quat strafingTargetRotation = Quat::LookRotation(_cameraForward);

  _strafeAngle = SameVector(characterForward, directionForward)
                     ? 0.0f
                     : SignedAngleAboutUp(characterForward, directionForward);
  // Reset on every call and set again only at the end, when standing still while strafing. Next
  // frame's enable checks and head look read the result.
  _isTurningInPlace = false;

  if (!_isStrafing) {
    UpdateStrafeDirection(1.0f, 0.0f);
    _shuffleDirectionX = 0.0f;
    _shuffleDirectionZ = 1.0f;
    _cameraRotationOffset = engine::Lerp(_cameraRotationOffset, 0.0f, _rotationSmoothing * dt);
    const Vec3 faceDirection{_velocity.x, 0.0f, _velocity.z};
    // LookRotation needs a direction, so a body at rest keeps its facing. The body follows its
    // eased velocity, not the raw stick, which makes its turns as gradual as its change of speed.
    if (!SameVector(faceDirection, Vec3{}) && InputEnabled()) {
      body.SetRotation(
          Quat::Slerp(body.rotation(), Quat::LookRotation(faceDirection), _rotationSmoothing * dt));
    }
    return;
  }

  if (_moveDirection.Magnitude() > 0.01f) {
    if (!SameVector(_cameraForward, Vec3{})) {
      // Projects the movement onto the body's own axes: moving straight to its right gives Z = 0
      // and X = 1, and moving backward gives Z = -1.
      _shuffleDirectionZ = Vec3::Dot(characterForward, directionForward);
      _shuffleDirectionX = Vec3::Dot(characterRight, directionForward);
      UpdateStrafeDirection(_shuffleDirectionZ, _shuffleDirectionX);
      _cameraRotationOffset = engine::Lerp(_cameraRotationOffset, 0.0f, _rotationSmoothing * dt);
      const float targetValue =
          _strafeAngle > _forwardStrafeMinThreshold && _strafeAngle < _forwardStrafeMaxThreshold
              ? 1.0f
              : 0.0f;
      // The easing alone would never quite arrive, so the last thousandth is snapped to the
      // target.
      if (std::fabs(_forwardStrafe - targetValue) <= 0.001f) {
        _forwardStrafe = targetValue;
      } else {
        _forwardStrafe = SmoothStep(_forwardStrafe, targetValue,
                                    engine::Clamp01(_STRAFE_DIRECTION_DAMP_TIME * dt));
      }
    }
    // A camera looking straight down has no horizontal view to face: keep the current facing.
    if (InputEnabled() && !SameVector(_cameraForward, Vec3{})) {
      body.SetRotation(
          Quat::Slerp(body.rotation(), strafingTargetRotation, _rotationSmoothing * dt));
    }
    return;
  }

  UpdateStrafeDirection(1.0f, 0.0f);
  const float offsetTarget = SameVector(characterForward, _cameraForward)
                                 ? 0.0f
                                 : SignedAngleAboutUp(characterForward, _cameraForward);
  // Standing still while strafing, this code does not rotate the body. It eases the angle to the
  // camera's view into the offset for the animator, and past 10 degrees either way it reports a
  // turn in place.
  _cameraRotationOffset = engine::Lerp(_cameraRotationOffset, offsetTarget, 20.0f * dt);
  if (std::fabs(_cameraRotationOffset) > 10.0f) _isTurningInPlace = true;
}

void PlayerController::Move() {
  // Only the displacement depends on control; _velocity is still worked out without it, so the
  // speed and gait shown by the animator settle on their own.
  if (InputEnabled()) _controller->Move(_velocity * engine::Time::deltaTime());
  if (_isLockedOn && _currentLockOnTarget && _targetLockOnPos) {
    _targetLockOnPos->SetPosition(_currentLockOnTarget->transform().position());
  }
}

void PlayerController::ApplyGravity() {
  const float g = engine::Physics::gravity().y;
  // Gravity stops being added once the downward speed reaches the size of g, which limits the fall
  // speed. With g = -10, the multiplier 2 and frames of 0.02 s, each frame adds -0.4, so a fall
  // from rest reaches the limit after about 0.5 seconds.
  if (_velocity.y > g) _velocity.y += g * _gravityMultiplier * engine::Time::deltaTime();
}

// ---------------------------------------------------------------------------------------------
// Animator output

void PlayerController::UpdateAnimatorController() {
  engine::Animator* animator = _animator.get();
  if (!animator) return;
  animator->SetFloat(anim::kLeanValue, _leanValue);
  animator->SetFloat(anim::kHeadLookX, _headLookX);
  animator->SetFloat(anim::kHeadLookY, _headLookY);
  animator->SetFloat(anim::kBodyLookX, _bodyLookX);
  animator->SetFloat(anim::kBodyLookY, _bodyLookY);
  // Sent as a float, unlike the other flags, so the animator has to declare this parameter as a
  // float.
  animator->SetFloat(anim::kIsStrafing, _isStrafing ? 1.0f : 0.0f);
  animator->SetFloat(anim::kInclineAngle, _inclineAngle);
  animator->SetFloat(anim::kMoveSpeed, _speed2D);
  // The numbers given to the GaitState enumerators are what the animator receives, so reordering
  // them changes which gait it plays.
  animator->SetInteger(anim::kCurrentGait, static_cast<int>(_currentGait));
  animator->SetFloat(anim::kStrafeDirectionX, _strafeDirectionX);
  animator->SetFloat(anim::kStrafeDirectionZ, _strafeDirectionZ);
  animator->SetFloat(anim::kForwardStrafe, _forwardStrafe);
  animator->SetFloat(anim::kCameraRotationOffset, _cameraRotationOffset);
  animator->SetBool(anim::kMovementInputHeld, _movementInputHeld);
  animator->SetBool(anim::kMovementInputPressed, _movementInputPressed);
  animator->SetBool(anim::kMovementInputTapped, _movementInputTapped);
  animator->SetFloat(anim::kShuffleDirectionX, _shuffleDirectionX);
  animator->SetFloat(anim::kShuffleDirectionZ, _shuffleDirectionZ);
  animator->SetBool(anim::kIsTurningInPlace, _isTurningInPlace);
  animator->SetBool(anim::kIsCrouching, _isCrouching);
  animator->SetFloat(anim::kFallingDuration, _fallingDuration);
  animator->SetBool(anim::kIsGrounded, _isGrounded);
  animator->SetBool(anim::kIsWalking, _isWalking);
  animator->SetBool(anim::kIsStopped, _isStopped);
  animator->SetFloat(anim::kLocomotionStartDirection, _locomotionStartDirection);
}

}  // namespace woodyard
