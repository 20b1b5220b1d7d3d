// VirtualCamera: follows and aims at its targets; tells the brain when it comes and goes.
#include "engine/render/virtual_camera.h"

#include "engine/core/world.h"
#include "engine/render/camera_brain.h"

namespace engine {

// Reports to the world's CameraBrain when the camera is enabled or disabled, and computes its pose
// from its targets when the brain asks.
bool VirtualCamera::isLive() const {
  World* world = World::Current();
  CameraBrain* brain = world ? world->FindService<CameraBrain>() : nullptr;
  return brain && brain->activeVirtualCamera() == this;
}

void VirtualCamera::MoveToTopOfPrioritySubqueue() {
  // A disabled camera stays out of the brain's list; OnEnable adds it later as the newest.
  if (!isActiveAndEnabled()) return;
  if (World* world = World::Current()) world->Service<CameraBrain>().Activate(*this);
}

void VirtualCamera::UpdatePose() {
  Transform& t = transform();
  // Position comes first because the aim below is measured from the new place.
  if (GameObject* target = follow.get()) t.SetPosition(target->transform().position() + offset);
  if (GameObject* target = lookAt.get()) {
    Vec3 aim = target->transform().position() - t.position();
    // A target at almost the same point gives no direction to look in, so the old rotation stays.
    if (aim.SqrMagnitude() > kEpsilon) t.SetRotation(Quat::LookRotation(aim));
  }
}

void VirtualCamera::OnEnable() {
  if (World* world = World::Current()) world->Service<CameraBrain>().Activate(*this);
}

void VirtualCamera::OnDisable() {
  if (World* world = World::Current()) {
    if (CameraBrain* brain = world->FindService<CameraBrain>()) brain->Deactivate(*this);
  }
}

}  // namespace engine
