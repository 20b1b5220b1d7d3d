// SawBladeController: the tractor's saw. While active it searches a sphere (the position and
// radius of its sphere collider) every frame and hits each unit collider found whose kind lies
// in `allowedUnitTypes`, once per collider, with `strength` (or `superStrength` in super mode)
// per second. Units it stops touching are reset. The blade spins (particles, sound, animation)
// while the tractor moves or while it cuts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/layers.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_effect.h"
#include "game/control/movement_input.h"
#include "game/production/tractor_tool.h"
#include "game/production/unit.h"

namespace woodyard {

class Choppable;

class SawBladeController : public TractorTool {
 public:
  static constexpr int kMaxColliders = 50;

  // ---- designer values ----
  engine::Ref<engine::Animator> sawAnimator;
  std::string animationName;
  engine::Ref<MovementInput> inputReader;  // the tractor's: moving flag and damage source
  engine::Ref<engine::ParticleEffect> sawRotateParticles;
  engine::Ref<engine::SphereCollider> sphereCollider;
  UnitType allowedUnitTypes = UnitType::None;
  engine::LayerMask choppableLayerMask;
  engine::Ref<engine::AudioSource> sawBladeSound;
  float strength = 5;  // damage per second of contact; written by upgrades
  bool superStrengthEnabled = false;
  float superStrength = 0;
  engine::Ref<engine::GameObject> simpleToolModel;
  engine::Ref<engine::GameObject> superToolModel;

  // ---- state ----
  int rotateAnimationHash = 0;
  std::vector<engine::Ref<Choppable>> prevChoppables;     // touched last frame (a set)
  std::vector<engine::Ref<Choppable>> currentChoppables;  // touched this frame (a set)
  std::array<engine::Collider*, kMaxColliders> collidersBuffer{};
  bool isRotating = false;

  void Deactivate(bool disableVisual) override;
  void SetSawBladeDamage(float value) { strength = value; }
  void EnableSuperTool(bool enable);

  void Awake() override;
  void Update() override;

 private:
  void SetRotating(bool rotating);
};

}  // namespace woodyard
