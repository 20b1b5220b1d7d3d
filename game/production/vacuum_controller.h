// VacuumController: the tractor's vacuum. While active it searches a sphere ahead of the nozzle
// every frame, pulls every item found toward the nozzle while shrinking it, and hands each item
// that reaches the nozzle to the tractor's stack; captures are reported to the task list in one
// batch every half second.
//
// Only items the stack can take are pulled (counting those already on their way), so an item the
// stack refuses, or one it has no room for, stays on the ground; one refused at the nozzle after
// all is let fall again instead of vanishing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/pool/pooled_ref.h"
#include "engine/render/particle_effect.h"
#include "game/production/tractor_tool.h"

namespace woodyard {

class Resource;
class Stacker;

class VacuumController : public TractorTool {
 public:
  static constexpr int kMaxColliders = 100;
  static constexpr float kCaptureDistance = 0.1f;
  static constexpr float kMinSuckPitch = 0.9f;
  static constexpr float kMaxSuckPitch = 1.1f;

  // ---- designer values ----
  engine::TransformRef suckPoint;          // the nozzle; its forward axis points ahead
  engine::TransformRef suckColliderPoint;  // centre of the capture sphere, moved every frame
  float vacuumRadius = 0;                  // written by upgrades
  float vacuumSpeed = 10;                  // units per second
  float resourceScaleSpeed = 2;            // scale units per second
  engine::Vec3 resourceSuckScale{0.5f, 0.5f, 0.5f};
  engine::Ref<engine::ParticleEffect> vacuumWindParticles;
  engine::Ref<engine::ParticleEffect> suckParticle;
  float suckParticlePlayInterval = 0.2f;
  engine::LayerMask vacuumableLayerMask;
  engine::Ref<Stacker> stack;
  engine::AudioClipRef suckSound;
  float vacuumCountUpdateInterval = 0.5f;
  bool superVacuumEnabled = false;
  float superVacuumRadius = 0;
  engine::Ref<engine::GameObject> simpleToolModel;
  engine::Ref<engine::GameObject> superToolModel;

  // ---- state ----
  // A set, in detection order; an item back in the pool and handed out again is not the one
  // that was found.
  std::vector<engine::PooledRef<Resource>> detectedResources;
  std::vector<engine::Ref<Resource>> resourcesToRemove;  // captured this frame, in order
  std::array<engine::Collider*, kMaxColliders> collidersBuffer{};
  float suckParticleTimer = 0;
  float vacuumCountUpdateTimer = 0;
  int vacuumedItemsCount = 0;

  void Activate() override;
  void Deactivate(bool disableVisual) override;
  void SetVacuumRadius(float value) { vacuumRadius = value; }
  void EnableSuperTool(bool enable);
  float CurrentRadius() const { return superVacuumEnabled ? superVacuumRadius : vacuumRadius; }
  int DetectedCount() const { return static_cast<int>(detectedResources.size()); }

  void Update() override;

 private:
  bool IsDetected(const Resource* item) const;
  // Whether the stack has room and a place for the item once `pending` more items have reached
  // it. Silent: the search asks every frame.
  bool StackCanTake(const Resource& item, int pending) const;
  void Detect(engine::Vec3 centre, float radius);
  void Capture(Resource& item);
  // Puts an item the vacuum let go of back into the world: full size, falling.
  void Release(Resource& item);
  void HandCapturedToStack();
};

}  // namespace woodyard
