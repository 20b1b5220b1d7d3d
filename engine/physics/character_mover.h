// CharacterMover: the capsule character controller. Move slides along static and kinematic
// colliders; isGrounded tells whether the last move ended on ground. Setting the transform's
// position (a teleport) moves the capsule too.
//
// The mover is itself a Collider (as a character controller is on the engine the game was made
// on): its capsule is the body that trigger pads, overlap queries and rays see, and a trigger's
// OnTriggerEnter(Collider& other) gets the mover as `other`, so other.gameObject() is the mover's
// object. The capsule is always solid and kinematic: the inherited isTrigger is ignored, and a
// Rigidbody above it changes nothing. Its size scales as a CapsuleCollider's does.
#pragma once

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

class CharacterMover : public Collider {
 public:
  CharacterMover() { center = {0, 1, 0}; }

  float radius = 0.5f;
  float height = 2.0f;
  // `center` (inherited) is the capsule centre relative to the object's position.
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;  // degrees; steeper faces are walls

  // Moves by `displacement` now and writes the transform's position. Returns what the move
  // touched (CharacterCollision flags); does nothing while the mover is disabled or inactive.
  uint8_t Move(Vec3 displacement);
  bool isGrounded() const { return grounded_; }
  // What the last Move achieved, per second of game time.
  Vec3 velocity() const { return velocity_; }

  CharacterId characterId() const { return character_; }

  PhysicsShape Shape() const override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsService;
  CharacterId character_;
  bool grounded_ = false;
  Vec3 velocity_;
};

}  // namespace engine
