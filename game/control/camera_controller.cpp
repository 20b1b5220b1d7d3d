// CameraController: the lagged follow and the camera axes.
#include "game/control/camera_controller.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace woodyard {

using engine::Vec3;

// Moves a camera rig toward its target by a share of the remaining gap each frame, and reads axes
// off the main camera. Start snaps the rig to the target and seeds _lastPosition; LateUpdate
// blends from the last values toward the new ones with LagFactor, writes the transform and keeps
// the result for the next frame.
float CameraController::LagFactor(float lag, float deltaTime) {
  if (!(lag > 0.0f)) return 1.0f;  // also catches NaN
  const float f = deltaTime * static_cast<float>(_LAG_DELTA_TIME_ADJUSTMENT) / lag;
  if (!std::isfinite(f)) return 1.0f;
  return engine::Clamp01(f);
}

Vec3 CameraController::GetCameraPosition() const {
  return _mainCamera ? _mainCamera->position() : Vec3{};
}

Vec3 CameraController::GetCameraForward() const {
  return _mainCamera ? _mainCamera->forward() : Vec3{};
}

Vec3 CameraController::GetCameraForwardZeroedY() const {
  Vec3 f = GetCameraForward();
  return {f.x, 0.0f, f.z};
}

Vec3 CameraController::GetCameraForwardZeroedYNormalised() const {
  return GetCameraForwardZeroedY().Normalized();
}

Vec3 CameraController::GetCameraRightZeroedY() const {
  Vec3 r = _mainCamera ? _mainCamera->right() : Vec3{};
  return {r.x, 0.0f, r.z};
}

Vec3 CameraController::GetCameraRightZeroedYNormalised() const {
  return GetCameraRightZeroedY().Normalized();
}

float CameraController::GetCameraTiltX() const {
  return _mainCamera ? _mainCamera->eulerAngles().x : 0.0f;
}

void CameraController::PlaceRigCamera() {
  engine::Transform* rigCamera = _rigCamera.get();
  if (!rigCamera) return;
  rigCamera->SetLocalPosition({_cameraHorizontalOffset, _cameraHeightOffset, -_cameraDistance});
  rigCamera->SetLocalEulerAngles({_cameraTiltOffset, 0.0f, 0.0f});
}

void CameraController::Start() {
  _rigCamera = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  if (engine::Transform* target = _playerTarget.get()) {
    // The rotation copied here lasts until the first LateUpdate, which sets absolute angles.
    transform().SetPositionAndRotation(target->position(), target->rotation());
  }
  _lastPosition = transform().position();
  PlaceRigCamera();
}

void CameraController::LateUpdate() {
  const float dt = engine::Time::deltaTime();

  _newAngleY += _rotationY;
  // _newAngleY equals _lastAngleY before the turn is added, so only this frame's turn is scaled.
  _newAngleY = _lastAngleY + (_newAngleY - _lastAngleY) * LagFactor(_rotationalCameraLag, dt);

  // Without a target the goal is the last position, so the rig stands still.
  _newPosition = _playerTarget ? _playerTarget->position() : _lastPosition;
  // With lag 1 and dt 0.02 the share is 0.02 * 20 / 1 = 0.4, so a gap of 10 shrinks to 6; from dt
  // 0.05 on the rig lands on the target.
  const float f = LagFactor(_positionalCameraLag, dt);
  _newPosition = {_lastPosition.x + (_newPosition.x - _lastPosition.x) * f,
                  _lastPosition.y + (_newPosition.y - _lastPosition.y) * f,
                  _lastPosition.z + (_newPosition.z - _lastPosition.z) * f};

  transform().SetPosition(_newPosition);
  transform().SetEulerAngles({_newAngleX, _newAngleY, 0.0f});
  PlaceRigCamera();

  _lastPosition = _newPosition;
  _lastAngleX = _newAngleX;
  _lastAngleY = _newAngleY;
}

}  // namespace woodyard
