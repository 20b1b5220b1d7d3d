// Registers the physics components (BoxCollider, SphereCollider, CapsuleCollider, Rigidbody,
// CharacterMover, and the abstract Collider that scene refs may name) with the component
// registry.
#pragma once

namespace engine {

void RegisterPhysicsComponents();

}  // namespace engine
