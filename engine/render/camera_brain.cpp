// CameraBrain: picks the live virtual camera each frame and poses the main camera.
#include "engine/render/camera_brain.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"

namespace engine {
namespace {

// Keeps a list of enabled virtual cameras in activation order, and once per render phase poses
// them, picks one and writes its position, rotation and field of view to the main camera. Virtual
// cameras join and leave the list through Activate and Deactivate, but the live camera only
// changes inside ManualUpdate. When it changes, the main camera's current pose is stored and later
// frames ease from it to the new shot.
float SmoothInOut(float t) {
  t = Clamp01(t);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void CameraBrain::Activate(VirtualCamera& camera) {
  // Dropping any earlier entry first keeps a camera in the list at most once, so activating it
  // again moves it to the newest place.
  std::erase_if(activation_, [&](const Ref<VirtualCamera>& r) { return !r || r.get() == &camera; });
  activation_.emplace_back(&camera);
}

void CameraBrain::Deactivate(VirtualCamera& camera) {
  std::erase_if(activation_, [&](const Ref<VirtualCamera>& r) { return !r || r.get() == &camera; });
}

void CameraBrain::OnComponentDestroyed(Component& component) {
  if (auto* camera = dynamic_cast<VirtualCamera*>(&component)) Deactivate(*camera);
}

VirtualCamera* CameraBrain::ChooseLive() const {
  VirtualCamera* best = nullptr;
  // Newest first, so a later activation wins a tie.
  for (auto it = activation_.rbegin(); it != activation_.rend(); ++it) {
    VirtualCamera* c = it->get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // The strict comparison lets the newest win: with A then B both at priority 10, B is met first
    // and A does not replace it.
    if (!best || c->priority > best->priority) best = c;
  }
  return best;
}

void CameraBrain::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Render) return;
  World* world = World::Current();
  ManualUpdate(world ? world->clock().deltaTime : 0.0f);
}

void CameraBrain::ManualUpdate(float deltaTime) {
  std::erase_if(activation_, [](const Ref<VirtualCamera>& r) { return !r; });
  for (const Ref<VirtualCamera>& r : activation_) {
    // Every enabled camera is posed, not just the live one, so a camera chosen below already has
    // this frame's pose. Dead refs were erased above, which makes the dereference valid.
    if (r->isActiveAndEnabled()) r->UpdatePose();
  }

  Camera* camera = Camera::main();
  VirtualCamera* live = ChooseLive();
  if (live != live_.get()) {
    // Read before live_ is overwritten; without a previous live camera there is nothing to blend
    // from and the view cuts.
    bool hadLive = static_cast<bool>(live_);
    live_ = live;
    blendElapsed_ = 0;
    blendDuration_ = 0;
    if (hadLive && live && camera && defaultBlend_ > 0) {
      // Starting from the main camera's own pose means a switch in mid-blend continues from what
      // is on screen, without a jump.
      fromPosition_ = camera->transform().position();
      fromRotation_ = camera->transform().rotation();
      fromFieldOfView_ = camera->fieldOfView;
      blendDuration_ = defaultBlend_;
    }
  } else if (isBlending()) {
    // Time is not added on the frame of the switch, so a blend's first frame shows exactly the
    // stored pose.
    blendElapsed_ += deltaTime;
  }
  if (!live || !camera) return;

  const Transform& shot = live->transform();
  Vec3 position = shot.position();
  Quat rotation = shot.rotation();
  float fov = live->fieldOfView;
  if (isBlending()) {
    // With a duration of 1 and 0.25 elapsed, t is 0.25 * 0.25 * 2.5 = 0.156. The target pose is
    // read anew each frame, so the blend follows a moving shot.
    float t = SmoothInOut(blendElapsed_ / blendDuration_);
    position = Vec3::Lerp(fromPosition_, position, t);
    rotation = Quat::Slerp(fromRotation_, rotation, t);
    fov = LerpUnclamped(fromFieldOfView_, fov, t);
  }
  camera->transform().SetPositionAndRotation(position, rotation);
  camera->fieldOfView = fov;
}

}  // namespace engine
