// Collider components: a box, sphere or capsule shape on a game object, solid or trigger. The
// physics service keeps a body for each and syncs it from the transform and these fields before
// every step, so game code simply writes the fields (`isTrigger`, `SetEnabled`).
//
// A collider's body is static unless a Rigidbody sits on its object or a parent: dynamic when that
// body is not kinematic, kinematic when it is. Its layer is the object's layer. Sizes scale with
// the transform's lossy scale (a sphere by the largest axis, a capsule's radius by the larger of x
// and z and its height by y). Contact messages (OnTriggerEnter/Stay/Exit, OnCollisionEnter) go to
// every component of the collider's object, and of its Rigidbody's object when that is another.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center;

  // The rigid body on this object or a parent, or null (a static collider). A disabled Rigidbody
  // counts as none.
  Rigidbody* attachedRigidbody() const;
  // World-space centre of the shape.
  Vec3 WorldCenter() const;

  // The shape in the object's own units (fields only, no scale).
  virtual PhysicsShape Shape() const = 0;
  // The shape as the body gets it: Shape() scaled by the transform's lossy scale.
  PhysicsShape ScaledShape() const;

  PhysicsBodyId bodyId() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsService;
  PhysicsBodyId body_;
  int entry_ = -1;  // slot in the physics service's body list
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  PhysicsShape Shape() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  PhysicsShape Shape() const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  PhysicsShape Shape() const override;
};

// What OnCollisionEnter receives.
struct Collision {
  Collider* collider = nullptr;  // the other collider
  GameObject* gameObject = nullptr;
  Vec3 point;
  Vec3 normal;  // on the other collider's surface, pointing toward this object
};

}  // namespace engine
