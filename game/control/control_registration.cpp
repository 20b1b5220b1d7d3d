// Registration of the control area.
#include "game/control/control_registration.h"

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/enum_registry.h"
#include "engine/assets/struct_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/input/on_screen_control.h"
#include "engine/physics/character_mover.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/control/camera_controller.h"
#include "game/control/control_switcher.h"
#include "game/control/controllable.h"
#include "game/control/movement_input.h"
#include "game/control/on_screen_joystick.h"
#include "game/control/player_controller.h"
#include "game/control/player_footsteps.h"
#include "game/control/reset_transform.h"
#include "game/control/virtual_cam_fov.h"

namespace woodyard {
namespace {

using AnimationState = PlayerController::AnimationState;
using GaitState = PlayerController::GaitState;

// Publishes the control area's enums, structs and components under string names, so that scene
// data, checks and calls by name can reach their members. RegisterControlComponents fetches the
// shared registry, registers the enums and then passes the registry to four helpers, for
// controllables and camera, locomotion, switching and joysticks. Settings are bound with Field or
// Property and can be written. Run-time state is bound with Derived, which takes a getter alone,
// so it can be read but not assigned by name. The helpers run in an order that puts a base class
// before the class that refers to it.
void RegisterEnums() {
  // The same names serve a Controllable's own type and the switcher's defaultControllableType, so
  // both are spelled alike in data. A further kind of controllable needs its pair here before data
  // can name it.
  engine::RegisterEnum<ControllableType>(
      "ControllableType",
      {{"Player", ControllableType::Player}, {"Tractor", ControllableType::Tractor}});
  // The enum is nested in PlayerController and reached through the alias above. The registered
  // name carries no class prefix, so another enum registered as "AnimationState" would ask for the
  // same name.
  engine::RegisterEnum<AnimationState>("AnimationState",
                                       {{"Base", AnimationState::Base},
                                        {"Locomotion", AnimationState::Locomotion},
                                        {"Jump", AnimationState::Jump},
                                        {"Fall", AnimationState::Fall},
                                        {"Crouch", AnimationState::Crouch}});
  // PlayerController offers _currentGait and _currentState through Derived only, so for those two
  // the names serve to read a value, not to set it.
  engine::RegisterEnum<GaitState>("GaitState", {{"Idle", GaitState::Idle},
                                                {"Walk", GaitState::Walk},
                                                {"Run", GaitState::Run},
                                                {"Sprint", GaitState::Sprint}});
  engine::RegisterEnum<JoystickAxes>("JoystickAxes", {{"Both", JoystickAxes::Both},
                                                      {"Horizontal", JoystickAxes::Horizontal},
                                                      {"Vertical", JoystickAxes::Vertical}});
}

// Registers Controllable ahead of RegisterLocomotion, where PlayerController names it as its base.
// The two activation events are published as listener counts: with two listeners on
// onActivateControl, onActivateControlListeners reads 2. The events themselves can be neither
// raised nor subscribed to through these names.
void RegisterControllables(engine::ComponentRegistry& registry) {
  // "type" names the component in a scene file, so the controllable's type goes by
  // "controllableType".
  registry.Register<Controllable>("Controllable")
      .Field("controllableType", &Controllable::type)
      .Derived("onActivateControlListeners",
               [](const Controllable& c) { return c.onActivateControl.Count(); })
      .Derived("onDeactivateControlListeners",
               [](const Controllable& c) { return c.onDeactivateControl.Count(); });

  // Offsets, lags and references are fields, so data sets them. The follow state and the rig
  // camera are Derived, because Start and LateUpdate own them: a _newPosition written from outside
  // would be overwritten in the next LateUpdate, and a changed _lastPosition would make the rig
  // start its blend from the wrong place. "enabled" is a property so that a write runs SetEnabled.
  // GetCameraTiltX is listed twice, once as a value to read and once as a method to call.
  registry.Register<CameraController>("CameraController")
      .Property("enabled", &engine::Component::enabled, &engine::Component::SetEnabled)
      .Field("_character", &CameraController::_character)
      .Field("_mainCamera", &CameraController::_mainCamera)
      .Field("_playerTarget", &CameraController::_playerTarget)
      .Field("_cameraDistance", &CameraController::_cameraDistance)
      .Field("_cameraHeightOffset", &CameraController::_cameraHeightOffset)
      .Field("_cameraHorizontalOffset", &CameraController::_cameraHorizontalOffset)
      .Field("_cameraTiltOffset", &CameraController::_cameraTiltOffset)
      .Field("_positionalCameraLag", &CameraController::_positionalCameraLag)
      .Field("_rotationalCameraLag", &CameraController::_rotationalCameraLag)
      .Field("_cameraInversion", &CameraController::_cameraInversion)
      .Derived("_lastPosition", [](const CameraController& c) { return c._lastPosition; })
      .Derived("_rigCamera", [](const CameraController& c) { return c._rigCamera; })
      .Derived("_newPosition", [](const CameraController& c) { return c._newPosition; })
      .Derived("_lastAngleX", [](const CameraController& c) { return c._lastAngleX; })
      .Derived("_lastAngleY", [](const CameraController& c) { return c._lastAngleY; })
      .Derived("_newAngleX", [](const CameraController& c) { return c._newAngleX; })
      .Derived("_newAngleY", [](const CameraController& c) { return c._newAngleY; })
      .Derived("GetCameraTiltX", &CameraController::GetCameraTiltX)
      .Method("GetCameraPosition", &CameraController::GetCameraPosition)
      .Method("GetCameraForward", &CameraController::GetCameraForward)
      .Method("GetCameraForwardZeroedY", &CameraController::GetCameraForwardZeroedY)
      .Method("GetCameraForwardZeroedYNormalised",
              &CameraController::GetCameraForwardZeroedYNormalised)
      .Method("GetCameraRightZeroedY", &CameraController::GetCameraRightZeroedY)
      .Method("GetCameraRightZeroedYNormalised", &CameraController::GetCameraRightZeroedYNormalised)
      .Method("GetCameraTiltX", &CameraController::GetCameraTiltX);

  // "enabled" is the only name here that can be written, and it takes the same path as a
  // SetEnabled call in code. The composite, the detected flag and the duration are results of the
  // component, so a test that wants movement has to produce input and cannot assign them.
  registry.Register<MovementInput>("MovementInput")
      .Property("enabled", &engine::Component::enabled, &engine::Component::SetEnabled)
      .Derived("_moveComposite", [](const MovementInput& m) { return m._moveComposite; })
      .Derived("_movementInputDetected",
               [](const MovementInput& m) { return m._movementInputDetected; })
      .Derived("_movementInputDuration",
               [](const MovementInput& m) { return m._movementInputDuration; });
}

// Runs after RegisterControllables, so that the Controllable entry exists when the chain below
// names it as base. A new class derived from PlayerController would have to be registered after
// this chain for the same reason.
void RegisterLocomotion(engine::ComponentRegistry& registry) {
  // Base<Controllable>() links the parent's entry, so controllableType and the listener counts are
  // not repeated here. The names follow the members to the letter, leading underscores included;
  // if a member is renamed, keeping its old string keeps existing data and checks working. State
  // such as _isSliding or _isWalking can be read but not assigned. What may be triggered by name
  // is listed as methods at the end of the chain. GetSpeed stands in both groups, as a value for
  // checks and as a call.
  registry.Register<PlayerController>("PlayerController")
      .Base<Controllable>()
      .Field("AllowJumping", &PlayerController::AllowJumping)
      .Field("AllowCrouching", &PlayerController::AllowCrouching)
      .Field("AllowSprinting", &PlayerController::AllowSprinting)
      .Field("AllowSliding", &PlayerController::AllowSliding)
      .Field("AllowAiming", &PlayerController::AllowAiming)
      .Field("AllowLockOn", &PlayerController::AllowLockOn)
      .Field("_cameraController", &PlayerController::_cameraController)
      .Field("_inputReader", &PlayerController::_inputReader)
      .Field("_animator", &PlayerController::_animator)
      .Field("_controller", &PlayerController::_controller)
      .Field("_alwaysStrafe", &PlayerController::_alwaysStrafe)
      .Field("superSpeedEnabled", &PlayerController::superSpeedEnabled)
      .Field("supperSpeed", &PlayerController::supperSpeed)
      .Field("_walkSpeed", &PlayerController::_walkSpeed)
      .Field("_runSpeed", &PlayerController::_runSpeed)
      .Field("_sprintSpeed", &PlayerController::_sprintSpeed)
      .Field("_speedChangeDamping", &PlayerController::_speedChangeDamping)
      .Field("_rotationSmoothing", &PlayerController::_rotationSmoothing)
      .Field("_cameraRotationOffset", &PlayerController::_cameraRotationOffset)
      .Field("_buttonHoldThreshold", &PlayerController::_buttonHoldThreshold)
      .Field("_shuffleDirectionX", &PlayerController::_shuffleDirectionX)
      .Field("_shuffleDirectionZ", &PlayerController::_shuffleDirectionZ)
      .Field("_capsuleStandingHeight", &PlayerController::_capsuleStandingHeight)
      .Field("_capsuleStandingCentre", &PlayerController::_capsuleStandingCentre)
      .Field("_capsuleCrouchingHeight", &PlayerController::_capsuleCrouchingHeight)
      .Field("_capsuleCrouchingCentre", &PlayerController::_capsuleCrouchingCentre)
      .Field("_forwardStrafeMinThreshold", &PlayerController::_forwardStrafeMinThreshold)
      .Field("_forwardStrafeMaxThreshold", &PlayerController::_forwardStrafeMaxThreshold)
      .Field("_forwardStrafe", &PlayerController::_forwardStrafe)
      .Field("_rearRayPos", &PlayerController::_rearRayPos)
      .Field("_frontRayPos", &PlayerController::_frontRayPos)
      .Field("_groundLayerMask", &PlayerController::_groundLayerMask)
      .Field("_inclineAngle", &PlayerController::_inclineAngle)
      .Field("_groundedOffset", &PlayerController::_groundedOffset)
      .Field("_jumpForce", &PlayerController::_jumpForce)
      .Field("_gravityMultiplier", &PlayerController::_gravityMultiplier)
      .Field("_fallingDuration", &PlayerController::_fallingDuration)
      .Field("_enableHeadTurn", &PlayerController::_enableHeadTurn)
      .Field("_headLookDelay", &PlayerController::_headLookDelay)
      .Field("_headLookX", &PlayerController::_headLookX)
      .Field("_headLookY", &PlayerController::_headLookY)
      .Field("_headLookXCurve", &PlayerController::_headLookXCurve)
      .Field("_enableBodyTurn", &PlayerController::_enableBodyTurn)
      .Field("_bodyLookDelay", &PlayerController::_bodyLookDelay)
      .Field("_bodyLookX", &PlayerController::_bodyLookX)
      .Field("_bodyLookY", &PlayerController::_bodyLookY)
      .Field("_bodyLookXCurve", &PlayerController::_bodyLookXCurve)
      .Field("_enableLean", &PlayerController::_enableLean)
      .Field("_leanDelay", &PlayerController::_leanDelay)
      .Field("_leanValue", &PlayerController::_leanValue)
      .Field("_leanCurve", &PlayerController::_leanCurve)
      .Field("_leansHeadLooksDelay", &PlayerController::_leansHeadLooksDelay)
      .Field("_animationClipEnd", &PlayerController::_animationClipEnd)
      .Derived("_currentState", [](const PlayerController& p) { return p._currentState; })
      .Derived("_currentGait", [](const PlayerController& p) { return p._currentGait; })
      .Derived("_speed2D", [](const PlayerController& p) { return p._speed2D; })
      .Derived("_isGrounded", [](const PlayerController& p) { return p._isGrounded; })
      .Derived("_isStopped", [](const PlayerController& p) { return p._isStopped; })
      .Derived("_isStrafing", [](const PlayerController& p) { return p._isStrafing; })
      .Derived("_velocity", [](const PlayerController& p) { return p._velocity; })
      .Derived("_moveDirection", [](const PlayerController& p) { return p._moveDirection; })
      .Derived("GetSpeed", [](const PlayerController& p) { return p.GetSpeed(); })
      // Run-time state that checks read, under its own names.
      .Derived("_movementInputHeld", [](const PlayerController& p) { return p._movementInputHeld; })
      .Derived("_movementInputPressed",
               [](const PlayerController& p) { return p._movementInputPressed; })
      .Derived("_movementInputTapped",
               [](const PlayerController& p) { return p._movementInputTapped; })
      .Derived("_currentMaxSpeed", [](const PlayerController& p) { return p._currentMaxSpeed; })
      .Derived("_targetMaxSpeed", [](const PlayerController& p) { return p._targetMaxSpeed; })
      .Derived("_isTurningInPlace", [](const PlayerController& p) { return p._isTurningInPlace; })
      .Derived("_isWalking", [](const PlayerController& p) { return p._isWalking; })
      .Derived("_isSprinting", [](const PlayerController& p) { return p._isSprinting; })
      .Derived("_isCrouching", [](const PlayerController& p) { return p._isCrouching; })
      .Derived("_isAiming", [](const PlayerController& p) { return p._isAiming; })
      .Derived("_isLockedOn", [](const PlayerController& p) { return p._isLockedOn; })
      .Derived("_isSliding", [](const PlayerController& p) { return p._isSliding; })
      .Derived("_isStarting", [](const PlayerController& p) { return p._isStarting; })
      .Derived("_cannotStandUp", [](const PlayerController& p) { return p._cannotStandUp; })
      .Derived("_crouchKeyPressed", [](const PlayerController& p) { return p._crouchKeyPressed; })
      .Derived("_strafeAngle", [](const PlayerController& p) { return p._strafeAngle; })
      .Derived("_strafeDirectionX", [](const PlayerController& p) { return p._strafeDirectionX; })
      .Derived("_strafeDirectionZ", [](const PlayerController& p) { return p._strafeDirectionZ; })
      .Derived("_newDirectionDifferenceAngle",
               [](const PlayerController& p) { return p._newDirectionDifferenceAngle; })
      .Derived("_locomotionStartDirection",
               [](const PlayerController& p) { return p._locomotionStartDirection; })
      .Derived("_locomotionStartTimer",
               [](const PlayerController& p) { return p._locomotionStartTimer; })
      .Derived("_rotationRate", [](const PlayerController& p) { return p._rotationRate; })
      .Derived("_fallStartTime", [](const PlayerController& p) { return p._fallStartTime; })
      .Derived("_cameraForward", [](const PlayerController& p) { return p._cameraForward; })
      .Derived("_targetVelocity", [](const PlayerController& p) { return p._targetVelocity; })
      .Method("GetSpeed", &PlayerController::GetSpeed)
      .Method("SetSpeed", &PlayerController::SetSpeed)
      .Method("ActivateSliding", &PlayerController::ActivateSliding)
      .Method("DeactivateSliding", &PlayerController::DeactivateSliding)
      .Method("ToggleWalk", &PlayerController::ToggleWalk);

  // isMoving is a plain member that the lambda can reach, yet it is published through Derived and
  // not Field. A check can therefore see whether the component counts the player as moving but
  // cannot force that state from data.
  registry.Register<PlayerFootsteps>("PlayerFootsteps")
      .Field("inputReader", &PlayerFootsteps::inputReader)
      .Field("footStepSound", &PlayerFootsteps::footStepSound)
      .Field("playerController", &PlayerFootsteps::playerController)
      .Derived("isMoving", [](const PlayerFootsteps& f) { return f.isMoving; });
}

// The parts come before the whole: the ControllableData struct and ResetTransform are described
// first, then ControlSwitcher, which exposes the controllables and the two reset transforms.
// VirtualCamFOV shares no field with the others, so its place at the end carries no meaning.
void RegisterSwitching(engine::ComponentRegistry& registry) {
  // "type" can keep its plain name here, because this is a struct inside a component's data and
  // not a component of its own, so the key does not clash with the one that names a component in a
  // scene file. Controllable has that clash and goes by "controllableType" instead. An entry
  // therefore reads as type "Tractor" plus a controllable reference.
  engine::RegisterStruct<ControllableData>("ControllableData")
      .Field("type", &ControllableData::type)
      .Field("controllable", &ControllableData::controllable);

  // The method is bound by member pointer with no wrapper, so whatever parameters TransformReset
  // declares are the ones a caller by name has to supply. The same holds for the switcher's
  // methods below.
  registry.Register<ResetTransform>("ResetTransform")
      .Field("target", &ResetTransform::target)
      .Method("TransformReset", &ResetTransform::TransformReset);

  // currentControllable is Derived, so control changes hands through the methods at the end of the
  // chain; a plain assignment would bypass the code in them. Names are matched as written, so a
  // caller has to spell SwithControlToTractor and SwithControlToPlayer exactly as they stand here.
  // CurrentControllableType, with a capital C, is a second value worked out from the reference and
  // not a member's name.
  registry.Register<ControlSwitcher>("ControlSwitcher")
      .Field("defaultControllableType", &ControlSwitcher::defaultControllableType)
      .Field("controllables", &ControlSwitcher::controllables)
      .Field("entrance", &ControlSwitcher::entrance)
      .Field("exit", &ControlSwitcher::exit)
      .Field("playerModel", &ControlSwitcher::playerModel)
      .Field("tractorPlayerModel", &ControlSwitcher::tractorPlayerModel)
      .Field("playerResetTransform", &ControlSwitcher::playerResetTransform)
      .Field("tractorResetTransform", &ControlSwitcher::tractorResetTransform)
      .Field("tractorButtons", &ControlSwitcher::tractorButtons)
      .Field("tractorInput", &ControlSwitcher::tractorInput)
      .Field("tractorToolsManager", &ControlSwitcher::tractorToolsManager)
      .Derived("currentControllable",
               [](const ControlSwitcher& s) { return s.currentControllable; })
      .Derived("CurrentControllableType",
               [](const ControlSwitcher& s) {
                 // The reference can be empty, for instance before a controllable has been chosen,
                 // so it is resolved once into a pointer and tested before its type is read.
                 const Controllable* c = s.currentControllable.get();
                 // With an empty reference and a default of Player this reads Player; once a
                 // Controllable of type Tractor is current it reads Tractor, whatever the default.
                 // A reader thus gets a type in either case and has to look at currentControllable
                 // to tell the fallback from a real one.
                 return c ? c->type : s.defaultControllableType;
               })
      .Method("SwithControlToTractor", &ControlSwitcher::SwithControlToTractor)
      .Method("SwithControlToPlayer", &ControlSwitcher::SwithControlToPlayer)
      .Method("SetControllable", &ControlSwitcher::SetControllable)
      .Method("GetControllable", &ControlSwitcher::GetControllable);

  // Writing fovValues or virtualCam by name only stores the value, as no setter is bound. Code of
  // this component runs through the separate UpdateFOV call, so a change of values at run time
  // does not trigger it.
  registry.Register<VirtualCamFOV>("VirtualCamFOV")
      .Field("fovValues", &VirtualCamFOV::fovValues)
      .Field("virtualCam", &VirtualCamFOV::virtualCam)
      .Method("UpdateFOV", &VirtualCamFOV::UpdateFOV);
}

// Describes two levels of joystick on top of engine::OnScreenControl. The plain joystick has to
// come first, since the floating one names it as base.
void RegisterJoystick(engine::ComponentRegistry& registry) {
  // handleRange and deadZone are properties, so a value from data runs through SetHandleRange or
  // SetDeadZone just as a call in code does, while axisOptions and the snap flags are stored
  // directly. The control path is the one field whose exposed name, m_ControlPath, differs from
  // its member. The stick's output is read-only: Horizontal, Vertical and Direction are computed
  // by calls at each read, while input returns the stored member.
  registry.Register<OnScreenJoystick>("OnScreenJoystick")
      .Base<engine::OnScreenControl>()
      .Field("m_ControlPath", &OnScreenJoystick::controlPath)
      .Property("handleRange", &OnScreenJoystick::HandleRange, &OnScreenJoystick::SetHandleRange)
      .Property("deadZone", &OnScreenJoystick::DeadZone, &OnScreenJoystick::SetDeadZone)
      .Field("axisOptions", &OnScreenJoystick::axisOptions)
      .Field("snapX", &OnScreenJoystick::snapX)
      .Field("snapY", &OnScreenJoystick::snapY)
      .Field("background", &OnScreenJoystick::background)
      .Field("handle", &OnScreenJoystick::handle)
      .Derived("input", [](const OnScreenJoystick& j) { return j.input; })
      .Derived("Horizontal", [](const OnScreenJoystick& j) { return j.Horizontal(); })
      .Derived("Vertical", [](const OnScreenJoystick& j) { return j.Vertical(); })
      .Derived("Direction", [](const OnScreenJoystick& j) { return j.Direction(); });

  // The floating variant adds no names of its own and relies on the Base link for the settings. It
  // still needs this entry, because a scene picks a component by its registered name. A setting
  // added to the plain joystick's chain belongs there only and need not be repeated here.
  registry.Register<OnScreenFloatingJoystick>("OnScreenFloatingJoystick").Base<OnScreenJoystick>();
}

}  // namespace

// The order of the calls is part of the contract: enum names are in place before the components
// whose members hold such values, and Controllable is in place before PlayerController. A new
// helper belongs after the one that registers its base class.
void RegisterControlComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
  // Takes no registry, since enums are added through the free function RegisterEnum and not
  // through a component chain.
  RegisterEnums();
  RegisterControllables(registry);
  RegisterLocomotion(registry);
  RegisterSwitching(registry);
  RegisterJoystick(registry);
}

}  // namespace woodyard
