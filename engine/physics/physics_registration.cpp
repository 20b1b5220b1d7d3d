// Registry entries of the physics layer.
#include "engine/physics/physics_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Fills the component registry with the physics types, giving each one its string name and a table
// of named members bound to fields, accessor pairs or derived values. Collider is entered first,
// and the three shapes name it as their Base and add just their own sizes. Rigidbody and
// CharacterMover stand alone and list what they expose in full.
void RegisterPhysicsComponents() {
  ComponentRegistry& registry = ComponentRegistry::Get();
  // Abstract: scenes cannot add one, but `{ "ref": ..., "component": "Collider" }` finds any.
  registry.Register<Collider>("Collider")
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center);
  // The shared enabled, isTrigger and center entries come through Base, so a new shape lists its
  // dimensions here and nothing else.
  registry.Register<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
  registry.Register<SphereCollider>("SphereCollider")
      .Base<Collider>()
      .Field("radius", &SphereCollider::radius);
  registry.Register<CapsuleCollider>("CapsuleCollider")
      .Base<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height);

  // The string is the key of an entry, not the C++ identifier, so a field renamed in code must
  // keep its string.
  registry.Register<Rigidbody>("Rigidbody")
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("freezeRotation", &Rigidbody::freezeRotation)
      .Derived("velocity", &Rigidbody::velocity);

  // Not Base<Collider>: the capsule is always solid, so isTrigger is not the mover's to set.
  registry.Register<CharacterMover>("CharacterMover")
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("radius", &CharacterMover::radius)
      .Field("height", &CharacterMover::height)
      .Field("center", &CharacterMover::center)
      .Field("stepOffset", &CharacterMover::stepOffset)
      .Field("slopeLimit", &CharacterMover::slopeLimit)
      .Derived("isGrounded", &CharacterMover::isGrounded)
      .Derived("velocity", &CharacterMover::velocity);
}

}  // namespace engine
