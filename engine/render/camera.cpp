// Camera: the enabled-camera list behind Camera::main and the view mappings.
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"

namespace engine {
namespace {

// Main thread only, like the components in it.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

void Forget(Camera* camera) {
  std::erase(Enabled(), camera);
}

// View-space position: x right, y up, z the distance ahead of the camera.
Vec3 ToView(const Transform& t, Vec3 world) {
  return t.rotation().Inverse() * (world - t.position());
}

}  // namespace

Camera::~Camera() {
  Forget(this);
}

void Camera::OnEnable() {
  Forget(this);
  Enabled().push_back(this);
}

void Camera::OnDisable() {
  Forget(this);
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Enabled()) {
    if (!c->IsAlive()) continue;  // destroyed this frame, not yet disabled
    if (c->CompareTag(kMainCameraTag)) return c;
    if (!first) first = c;
  }
  return first;
}

const std::vector<Camera*>& Camera::allCameras() {
  return Enabled();
}

int Camera::pixelWidth() const {
  return std::max(1, Screen::width());
}
int Camera::pixelHeight() const {
  return std::max(1, Screen::height());
}

float Camera::aspect() const {
  if (aspectOverride_ > 0) return aspectOverride_;
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  Vec3 eye = t.position();
  return Mat4::LookAt(eye, eye + t.forward(), t.up());
}

Mat4 Camera::projectionMatrix() const {
  return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 v = ToView(transform(), world);
  // Perspective divide by the depth; a point in the camera's plane maps far off-screen.
  float depth = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
  float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  float ndcX = v.x / (depth * tanHalf * aspect());
  float ndcY = v.y / (depth * tanHalf);
  return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 vp = WorldToViewportPoint(world);
  return {vp.x * static_cast<float>(pixelWidth()), vp.y * static_cast<float>(pixelHeight()), vp.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  float ndcX = viewport.x * 2.0f - 1.0f;
  float ndcY = viewport.y * 2.0f - 1.0f;
  Vec3 v{ndcX * tanHalf * aspect() * viewport.z, ndcY * tanHalf * viewport.z, viewport.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * v;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ViewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()),
                               screen.y / static_cast<float>(pixelHeight()), screen.z});
}

CameraRay Camera::ViewportPointToRay(Vec3 viewport) const {
  // Starts on the near plane, as a click picks nothing between the eye and it.
  Vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  Vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.0f});
  return {nearPoint, (farPoint - nearPoint).Normalized()};
}

CameraRay Camera::ScreenPointToRay(Vec3 screen) const {
  return ViewportPointToRay({screen.x / static_cast<float>(pixelWidth()),
                             screen.y / static_cast<float>(pixelHeight()), 0});
}

}  // namespace engine
