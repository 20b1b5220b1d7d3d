// Collider components: their shapes, the attached Rigidbody lookup, and the hand-over of
// enable and disable to the physics service.
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      auto* rb = dynamic_cast<Rigidbody*>(c.get());
      if (rb && rb->enabled() && rb->IsAlive()) return rb;
    }
  }
  return nullptr;
}

Vec3 Collider::WorldCenter() const {
  return transform().TransformPoint(center);
}

PhysicsShape Collider::ScaledShape() const {
  PhysicsShape s = Shape();
  const Vec3 k = transform().lossyScale();
  const Vec3 a{std::fabs(k.x), std::fabs(k.y), std::fabs(k.z)};
  s.center = Vec3::Scale(s.center, k);
  switch (s.type) {
    case ShapeType::Box:
      s.halfExtents = Vec3::Scale(s.halfExtents, a);
      break;
    case ShapeType::Sphere:
      s.radius *= std::max({a.x, a.y, a.z});
      break;
    case ShapeType::Capsule:
      s.radius *= std::max(a.x, a.z);
      s.height *= a.y;
      break;
  }
  return s;
}

void Collider::OnEnable() {
  if (PhysicsService* s = PhysicsService::Current()) s->Enable(*this);
}

void Collider::OnDisable() {
  World* w = World::Current();
  if (PhysicsService* s = w ? w->FindService<PhysicsService>() : nullptr) s->Disable(*this);
}

// The service drops the body when the component is freed (OnComponentDestroyed), which also
// covers colliders destroyed before they ever woke.
void Collider::OnDestroy() {}

PhysicsShape BoxCollider::Shape() const {
  return PhysicsShape::Box(size * 0.5f, center);
}

PhysicsShape SphereCollider::Shape() const {
  return PhysicsShape::Sphere(radius, center);
}

PhysicsShape CapsuleCollider::Shape() const {
  return PhysicsShape::Capsule(radius, height, center);
}

}  // namespace engine
