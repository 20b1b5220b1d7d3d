// CameraBrain: the world service that drives the main camera from the live virtual camera.
//
// Live camera: the enabled virtual camera with the highest priority; among equals, the most
// recently activated. So activating B over A (same priority) shows B, and deactivating B hands the
// view back to A. A change of live camera blends over defaultBlend seconds of game time (smooth
// in-out on position, rotation and field of view; 1 s unless set), or cuts when that is 0. The
// first live camera always cuts in.
//
// It runs in FramePhase::Render, after every Update and LateUpdate, so the camera shows where the
// targets ended the frame; whoever draws reads the camera after the frame step (a drawing service
// in the same phase must be created after the brain). With no live virtual camera it leaves the
// main camera alone.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

class Camera;
class VirtualCamera;

class CameraBrain : public WorldService {
 public:
  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Render); }
  void OnPhase(FramePhase phase) override;
  void OnComponentDestroyed(Component& component) override;

  // Null when no virtual camera is enabled.
  VirtualCamera* activeVirtualCamera() const { return live_.get(); }
  bool isBlending() const { return blendDuration_ > 0 && blendElapsed_ < blendDuration_; }
  float defaultBlend() const { return defaultBlend_; }
  void SetDefaultBlend(float seconds) { defaultBlend_ = seconds > 0 ? seconds : 0; }

  // Chooses the live camera and moves the main camera; the frame phase calls it.
  void ManualUpdate(float deltaTime);

  // Called by virtual cameras as they are enabled and disabled.
  void Activate(VirtualCamera& camera);
  void Deactivate(VirtualCamera& camera);

 private:
  VirtualCamera* ChooseLive() const;

  std::vector<Ref<VirtualCamera>> activation_;  // oldest first
  Ref<VirtualCamera> live_;
  float defaultBlend_ = 1.0f;
  // Blend from the pose the main camera had when the live camera changed.
  Vec3 fromPosition_;
  Quat fromRotation_;
  float fromFieldOfView_ = 60;
  float blendElapsed_ = 0;
  float blendDuration_ = 0;
};

}  // namespace engine
