// CameraController: the camera rig of one controllable. It follows its target with a lag at a
// fixed world orientation and places its first child (the rig camera) behind and above itself.
// The getters hand the locomotion controller the main camera's axes, along which it moves.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace woodyard {

class CameraController : public engine::Component {
 public:
  static constexpr int _LAG_DELTA_TIME_ADJUSTMENT = 20;

  engine::Ref<engine::GameObject> _character;  // read by nothing
  engine::TransformRef _mainCamera;
  engine::TransformRef _playerTarget;
  float _cameraDistance = 5.0f;
  float _cameraHeightOffset = 0.0f;
  float _cameraHorizontalOffset = 0.0f;
  float _cameraTiltOffset = 0.0f;
  float _positionalCameraLag = 1.0f;
  float _rotationalCameraLag = 1.0f;
  float _cameraInversion = 0.0f;  // read by nothing

  float _lastAngleX = 0, _lastAngleY = 0, _newAngleX = 0, _newAngleY = 0;
  float _rotationX = 0, _rotationY = 0;  // turn inputs; nothing writes them
  engine::Vec3 _lastPosition;
  engine::Vec3 _newPosition;
  engine::TransformRef _rigCamera;  // the rig's first child, found at start

  // Share of the remaining distance covered this frame: clamp01(dt * 20 / lag). A lag of 0 or
  // less (or one that gives no finite share) means no lag at all.
  static float LagFactor(float lag, float deltaTime);

  engine::Vec3 GetCameraPosition() const;
  engine::Vec3 GetCameraForward() const;
  engine::Vec3 GetCameraForwardZeroedY() const;
  engine::Vec3 GetCameraForwardZeroedYNormalised() const;
  engine::Vec3 GetCameraRightZeroedY() const;
  engine::Vec3 GetCameraRightZeroedYNormalised() const;
  float GetCameraTiltX() const;

  void Start() override;
  // LateUpdate, so the rig follows the target where this frame's movement left it.
  void LateUpdate() override;

 private:
  void PlaceRigCamera();
};

}  // namespace woodyard
