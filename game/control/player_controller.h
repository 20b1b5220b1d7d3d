// PlayerController: the one locomotion controller, on the worker and on the tractor. Every frame it
// turns the stick into a camera-relative movement, accelerates toward the speed of the current
// gait, turns the body toward its movement (or, strafing, toward the camera's view), keeps it on
// the ground with a sphere test and gravity, and drives the locomotion animator.
//
// A state machine (locomotion, jump, fall, crouch) picks the per-frame steps; every ability but
// the walk toggle is gated by an Allow... flag, off by default, so with the defaults it is only
// ever in locomotion or fall. Control (ActivateControl / DeactivateControl) enables its input and
// camera rig; without control input reads as released and the body neither moves nor turns, while
// the state machine and the animator output go on, so a parked controllable settles to idle.
//
// The file holds, in order: the data, the control overrides and public operations, the state
// machine, the per-frame steps, the animator output.
#pragma once

#include <array>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/control/controllable.h"
#include "game/control/response_curve.h"

namespace engine {
class Animator;
class CharacterMover;
}  // namespace engine

namespace woodyard {

class CameraController;
class MovementInput;

class PlayerController : public Controllable {
 public:
  enum class AnimationState { Base = 0, Locomotion = 1, Jump = 2, Fall = 3, Crouch = 4 };
  enum class GaitState { Idle = 0, Walk = 1, Run = 2, Sprint = 3 };

  // The animator's whole parameter set, as a scene declares it for this controller.
  static constexpr std::array<const char*, 27> kAnimatorParameters = {"LeanValue",
                                                                      "HeadLookX",
                                                                      "HeadLookY",
                                                                      "BodyLookX",
                                                                      "BodyLookY",
                                                                      "IsStrafing",
                                                                      "InclineAngle",
                                                                      "MoveSpeed",
                                                                      "CurrentGait",
                                                                      "StrafeDirectionX",
                                                                      "StrafeDirectionZ",
                                                                      "ForwardStrafe",
                                                                      "CameraRotationOffset",
                                                                      "MovementInputHeld",
                                                                      "MovementInputPressed",
                                                                      "MovementInputTapped",
                                                                      "ShuffleDirectionX",
                                                                      "ShuffleDirectionZ",
                                                                      "IsTurningInPlace",
                                                                      "IsCrouching",
                                                                      "FallingDuration",
                                                                      "IsGrounded",
                                                                      "IsWalking",
                                                                      "IsStopped",
                                                                      "LocomotionStartDirection",
                                                                      "IsStarting",
                                                                      "IsJumping"};

  static constexpr float _ANIMATION_DAMP_TIME = 5.0f;
  static constexpr float _STRAFE_DIRECTION_DAMP_TIME = 20.0f;

  PlayerController();

  // ---- ability gates ----
  bool AllowJumping = false;
  bool AllowCrouching = false;
  bool AllowSprinting = false;
  bool AllowSliding = false;  // read by nothing
  bool AllowAiming = false;
  bool AllowLockOn = false;

  // ---- references (required but the animator) ----
  engine::Ref<CameraController> _cameraController;
  engine::Ref<MovementInput> _inputReader;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::CharacterMover> _controller;

  // ---- tuning and exposed values ----
  bool _alwaysStrafe = true;
  bool superSpeedEnabled = false;
  float supperSpeed = 10.0f;
  float _walkSpeed = 1.4f;
  float _runSpeed = 2.5f;
  float _sprintSpeed = 7.0f;
  float _speedChangeDamping = 10.0f;
  float _rotationSmoothing = 10.0f;
  float _cameraRotationOffset = 0.0f;
  float _buttonHoldThreshold = 0.15f;
  float _shuffleDirectionX = 0.0f;
  float _shuffleDirectionZ = 0.0f;
  float _capsuleStandingHeight = 1.8f;
  float _capsuleStandingCentre = 0.93f;
  float _capsuleCrouchingHeight = 1.2f;
  float _capsuleCrouchingCentre = 0.6f;
  float _forwardStrafeMinThreshold = -55.0f;
  float _forwardStrafeMaxThreshold = 125.0f;
  float _forwardStrafe = 1.0f;
  engine::TransformRef _rearRayPos;
  engine::TransformRef _frontRayPos;
  engine::LayerMask _groundLayerMask;
  float _inclineAngle = 0.0f;
  float _groundedOffset = -0.14f;
  float _jumpForce = 10.0f;
  float _gravityMultiplier = 2.0f;
  float _fallingDuration = 0.0f;
  bool _enableHeadTurn = true;
  float _headLookDelay = 0.0f;
  float _headLookX = 0.0f;
  float _headLookY = 0.0f;
  ResponseCurve _headLookXCurve;
  bool _enableBodyTurn = true;
  float _bodyLookDelay = 0.0f;
  float _bodyLookX = 0.0f;
  float _bodyLookY = 0.0f;
  ResponseCurve _bodyLookXCurve;
  bool _enableLean = true;
  float _leanDelay = 0.0f;
  float _leanValue = 0.0f;
  ResponseCurve _leanCurve;
  float _leansHeadLooksDelay = 0.0f;  // read by nothing
  bool _animationClipEnd = false;     // read by nothing

  // ---- run-time state ----
  std::vector<engine::Ref<engine::GameObject>> _currentTargetCandidates;
  AnimationState _currentState = AnimationState::Base;
  bool _cannotStandUp = false;
  bool _crouchKeyPressed = false;
  bool _isAiming = false;
  bool _isCrouching = false;
  bool _isGrounded = true;
  bool _isLockedOn = false;
  bool _isSliding = false;
  bool _isSprinting = false;
  bool _isStarting = false;
  bool _isStopped = true;
  bool _isStrafing = false;
  bool _isTurningInPlace = false;
  bool _isWalking = false;
  bool _movementInputHeld = false;
  bool _movementInputPressed = false;
  bool _movementInputTapped = false;
  float _currentMaxSpeed = 0.0f;
  float _locomotionStartDirection = 0.0f;
  float _locomotionStartTimer = 0.0f;
  float _lookingAngle = 0.0f;  // read by nothing
  float _newDirectionDifferenceAngle = 0.0f;
  float _speed2D = 0.0f;
  float _strafeAngle = 0.0f;
  float _strafeDirectionX = 0.0f;
  float _strafeDirectionZ = 0.0f;
  float _targetMaxSpeed = 0.0f;
  float _fallStartTime = 0.0f;
  float _rotationRate = 0.0f;
  float _initialLeanValue = 0.0f;
  float _initialTurnValue = 0.0f;
  GaitState _currentGait = GaitState::Idle;
  engine::Vec3 _currentRotation;
  engine::Vec3 _moveDirection;
  engine::Vec3 _previousRotation;
  engine::Vec3 _velocity;
  engine::Vec3 _cameraForward;
  engine::Vec3 _targetVelocity;
  engine::Ref<engine::GameObject> _currentLockOnTarget;
  engine::TransformRef _targetLockOnPos;

  // ---- control ----
  void ActivateControl() override;
  void DeactivateControl() override;

  // ---- operations for the upgrades and boosters ----
  void SetSpeed(float val);
  float GetSpeed() const { return _walkSpeed; }
  void ActivateSliding() { _isSliding = true; }
  void DeactivateSliding() { _isSliding = false; }
  void AddTargetCandidate(engine::GameObject* newTarget);
  void RemoveTarget(engine::GameObject* targetToRemove);

  // ---- input handlers (reached through the MovementInput's events) ----
  void ToggleWalk();
  void ActivateSprint();
  void DeactivateSprint();
  void ActivateCrouch();
  void DeactivateCrouch();
  void ActivateAim();
  void DeactivateAim();
  void ToggleLockOn();
  void LocomotionToJumpState();
  void CrouchToJumpState();

  // ---- helpers shared with the tests ----
  // Rounds to three decimals, halves to the even neighbour.
  static float RoundToThreeDecimals(float value);
  // Gait for a horizontal speed with the current speeds and super speed.
  GaitState GaitFor(float speed2D) const;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  // State machine.
  void SwitchState(AnimationState newState);
  void EnterState(AnimationState state);
  void ExitState(AnimationState state);
  void UpdateLocomotionState();
  void UpdateFallState();
  void UpdateJumpState();
  void UpdateCrouchState();
  void SwitchToLocomotionState() { SwitchState(AnimationState::Locomotion); }

  // Per-frame steps.
  void UpdateBestTarget();
  void EnableLockOn(bool enable);
  void GroundedCheck();
  void GroundInclineCheck();
  void CeilingHeightCheck();
  void CheckEnableTurns();
  void CheckEnableLean();
  void CalculateRotationalAdditives(bool leansActivated, bool headLookActivated,
                                    bool bodyLookActivated);
  float CalculateSmoothedValue(float mainVariable, float newValue, const ResponseCurve& curve,
                               float referenceValue, bool isMultiplier) const;
  void CalculateInput();
  void CalculateMoveDirection();
  void CalculateGait();
  void CheckIfStarting();
  void CheckIfStopped();
  void FaceMoveDirection();
  void UpdateStrafeDirection(float targetZ, float targetX);
  void Move();
  void ApplyGravity();
  void CapsuleCrouchingSize(bool crouching);
  void UpdateAnimatorController();

  bool HasRequiredReferences() const;
  bool InputEnabled() const;
  float SpeedOrSuper(float speed) const { return superSpeedEnabled ? supperSpeed : speed; }
  void SubscribeInputHandlers();
  void UnsubscribeInputHandlers();
  void SubscribeJump(bool crouchJump);
  void UnsubscribeJump();

  engine::ListenerId jumpListener_ = 0;
  bool missingReferencesLogged_ = false;
};

}  // namespace woodyard
