// Camera: a perspective view of the scene. Its transform places it (looking along +z); the
// desktop client draws with viewMatrix() and projectionMatrix(). Screen points are in pixels from
// the bottom-left corner, with z the distance in front of the camera along its forward axis.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A ray from the camera through a screen point; direction is unit length.
struct CameraRay {
  Vec3 origin;
  Vec3 direction;
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  ~Camera() override;

  // The enabled camera tagged MainCamera, else the first enabled one; null when none.
  static Camera* main();
  // Enabled cameras in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height of the screen unless set.
  float aspect() const;
  void SetAspect(float aspect) { aspectOverride_ = aspect; }
  void ResetAspect() { aspectOverride_ = 0; }

  Mat4 viewMatrix() const;  // world to camera
  Mat4 projectionMatrix() const;

  Vec3 WorldToViewportPoint(Vec3 world) const;  // x, y in 0..1 across the view
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  CameraRay ViewportPointToRay(Vec3 viewport) const;
  CameraRay ScreenPointToRay(Vec3 screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float aspectOverride_ = 0;
};

}  // namespace engine
