// Rigidbody: makes the colliders of its object dynamic (or kinematic). Fields are synced into the
// physics world before each step; velocity and forces act on the body at once.
//
// The body is the Rigidbody's main collider: the first enabled one on its own object, else the
// first below it. That collider is simulated and its pose written back to the Rigidbody's
// transform after each step; further colliders under the same Rigidbody follow their transforms
// as kinematic bodies (there are no compound bodies). Setting the transform of a dynamic body
// teleports it. Calls on a Rigidbody without a collider do nothing and read zero.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Collider;

class Rigidbody : public Component {
 public:
  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool freezeRotation = false;

  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 v);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);
  bool IsSleeping() const;
  void WakeUp();

  // The simulated body, null while the Rigidbody has no enabled collider.
  PhysicsBodyId bodyId() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsService;
  Ref<Collider> main_;  // the collider whose body this is
};

}  // namespace engine
