// SawBladeController: the cutting step and the blade's spin.
#include "game/production/saw_blade_controller.h"

#include <algorithm>
#include <span>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "game/production/choppable.h"

namespace woodyard {
namespace {

// A linear scan is enough here: Update adds at most one entry per collider found, so a list holds
// no more than kMaxColliders units.
bool Contains(const std::vector<engine::Ref<Choppable>>& set, const Choppable* unit) {
  return std::any_of(set.begin(), set.end(), [unit](const auto& r) { return r == unit; });
}

}  // namespace

void SawBladeController::Awake() {
  rotateAnimationHash = engine::Animator::StringToHash(animationName);
}

void SawBladeController::EnableSuperTool(bool enable) {
  superStrengthEnabled = enable;
  ShowObject(simpleToolModel, !enable);
  ShowObject(superToolModel, enable);
}

// Clearing isRotating along with the effects lets the next active Update see a change and start
// them again.
void SawBladeController::Deactivate(bool disableVisual) {
  TractorTool::Deactivate(disableVisual);
  if (engine::ParticleEffect* particles = sawRotateParticles.get()) particles->Stop();
  if (engine::AudioSource* sound = sawBladeSound.get()) sound->Stop();
  if (engine::Animator* animator = sawAnimator.get()) animator->SetBool(rotateAnimationHash, false);
  isRotating = false;
}

void SawBladeController::Update() {
  if (!isActive) return;
  MovementInput* input = inputReader.get();
  // This frame's stick, whichever of the two updates first.
  if (input) input->Poll();
  // The stick gives the starting value; a hit below can turn it true but never back to false.
  bool rotating = input && input->_movementInputDetected;

  if (engine::SphereCollider* sphere = sphereCollider.get()) {
    const int found = engine::Physics::OverlapSphere(sphere->transform().position(), sphere->radius,
                                                     std::span<engine::Collider*>(collidersBuffer),
                                                     choppableLayerMask);
    // Without an input reader the damage comes from the tool's own position.
    const engine::Vec3 source = input ? input->transform().position() : transform().position();
    const float damage = superStrengthEnabled ? superStrength : strength;
    for (int i = 0; i < found; ++i) {
      engine::Collider* col = collidersBuffer[i];
      if (!col) continue;
      Unit* unit = col->gameObject().GetComponent<Unit>();
      if (!unit) continue;
      // A unit without data has no kind, and like a felled one it takes no damage.
      const UnitType kind = unit->unitData ? unit->unitData->unitType : UnitType::None;
      if (!UnitTypeAllowed(allowedUnitTypes, kind)) continue;
      unit->TakeDamage(damage, source);
      rotating = true;
      // Choppables alone are remembered for the reset pass; other units take damage and are
      // forgotten.
      if (auto* choppable = dynamic_cast<Choppable*>(unit)) {
        // A unit with two colliders in the sphere is hit twice in this frame but listed once.
        if (!Contains(currentChoppables, choppable)) currentChoppables.emplace_back(choppable);
      }
    }
  }

  // Runs after the hits, so health is this frame's. A unit felled by its last cut has no health
  // left and is not reset.
  for (const auto& previous : prevChoppables) {
    Choppable* unit = previous.get();
    if (unit && !Contains(currentChoppables, unit) && unit->health > 0) unit->ResetChoppable();
  }
  // Swap first, then clear: this frame's set becomes the previous one, and both vectors keep their
  // storage for the next frame.
  prevChoppables.swap(currentChoppables);
  currentChoppables.clear();

  // Acting on changes alone keeps the particles and sound from being restarted every frame.
  if (rotating != isRotating) SetRotating(rotating);
}

void SawBladeController::SetRotating(bool rotating) {
  isRotating = rotating;
  engine::ParticleEffect* particles = sawRotateParticles.get();
  engine::AudioSource* sound = sawBladeSound.get();
  if (rotating) {
    if (particles) particles->Play();
    if (sound) sound->Play();
  } else {
    if (particles) particles->Stop();
    if (sound) sound->Stop();
  }
  if (engine::Animator* animator = sawAnimator.get())
    animator->SetBool(rotateAnimationHash, isRotating);
}

}  // namespace woodyard
