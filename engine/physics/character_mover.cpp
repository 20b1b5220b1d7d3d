// CharacterMover: the component side of the capsule character; the physics service owns the
// character and does the move (physics_world_character.cpp is the low-level mover).
#include "engine/physics/character_mover.h"

#include "engine/core/world.h"
#include "engine/physics/physics_service.h"

namespace engine {

uint8_t CharacterMover::Move(Vec3 displacement) {
  World* w = World::Current();
  PhysicsService* s = w ? w->FindService<PhysicsService>() : nullptr;
  return s ? s->Move(*this, displacement) : uint8_t(kCollidedNone);
}

PhysicsShape CharacterMover::Shape() const {
  return PhysicsShape::Capsule(radius, height, center);
}

void CharacterMover::OnEnable() {
  Collider::OnEnable();
}

void CharacterMover::OnDisable() {
  Collider::OnDisable();
  grounded_ = false;
  velocity_ = {};
}

void CharacterMover::OnDestroy() {
  Collider::OnDestroy();
}

}  // namespace engine
