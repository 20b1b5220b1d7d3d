// Rigidbody: velocity and force calls on its main body, which the physics service brings up to
// date first so that calls made right after the component is added act on a dynamic body.
#include "engine/physics/rigidbody.h"

#include "engine/core/world.h"
#include "engine/physics/physics_service.h"

namespace engine {
namespace {

// Looked up anew on each call, so a Rigidbody keeps no pointer to a service of a world that is
// gone. Null when there is no current world or FindService finds no service in it.
PhysicsService* Service() {
  World* w = World::Current();
  return w ? w->FindService<PhysicsService>() : nullptr;
}

}  // namespace

PhysicsBodyId Rigidbody::bodyId() const {
  PhysicsService* s = Service();
  // The cast is needed because BodyFor takes a mutable Rigidbody while this getter is const.
  return s ? s->BodyFor(const_cast<Rigidbody&>(*this)) : PhysicsBodyId{};
}

Vec3 Rigidbody::velocity() const {
  PhysicsService* s = Service();
  // The id is null both without a service and when BodyFor has no body to give, so testing the id
  // alone also guards the use of `s`.
  PhysicsBodyId id = s ? s->BodyFor(const_cast<Rigidbody&>(*this)) : PhysicsBodyId{};
  return id ? s->world().GetVelocity(id) : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 v) {
  PhysicsService* s = Service();
  // The id is declared in the condition, so the call on `s` is reached only with a non-null id,
  // which in turn means `s` was non-null.
  if (PhysicsBodyId id = s ? s->BodyFor(*this) : PhysicsBodyId{}) s->world().SetVelocity(id, v);
}

Vec3 Rigidbody::angularVelocity() const {
  PhysicsService* s = Service();
  PhysicsBodyId id = s ? s->BodyFor(const_cast<Rigidbody&>(*this)) : PhysicsBodyId{};
  return id ? s->world().GetAngularVelocity(id) : Vec3{};
}

void Rigidbody::SetAngularVelocity(Vec3 v) {
  PhysicsService* s = Service();
  if (PhysicsBodyId id = s ? s->BodyFor(*this) : PhysicsBodyId{}) {
    s->world().SetAngularVelocity(id, v);
  }
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  PhysicsService* s = Service();
  if (PhysicsBodyId id = s ? s->BodyFor(*this) : PhysicsBodyId{}) {
    s->world().AddForce(id, force, mode);
  }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  PhysicsService* s = Service();
  if (PhysicsBodyId id = s ? s->BodyFor(*this) : PhysicsBodyId{}) {
    s->world().AddTorque(id, torque, mode);
  }
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  PhysicsService* s = Service();
  if (PhysicsBodyId id = s ? s->BodyFor(*this) : PhysicsBodyId{}) {
    s->world().AddExplosionForce(id, force, position, radius, upwardsModifier, mode);
  }
}

bool Rigidbody::IsSleeping() const {
  PhysicsService* s = Service();
  PhysicsBodyId id = s ? s->BodyFor(const_cast<Rigidbody&>(*this)) : PhysicsBodyId{};
  // A Rigidbody without a body reads as not sleeping.
  return id && s->world().IsSleeping(id);
}

void Rigidbody::WakeUp() {
  PhysicsService* s = Service();
  if (PhysicsBodyId id = s ? s->BodyFor(*this) : PhysicsBodyId{}) s->world().WakeUp(id);
}

// Colliders look their Rigidbody up again whenever one comes or goes.
void Rigidbody::OnEnable() {
  // Only tells the service that something changed; no body is fetched here, that is left to
  // BodyFor.
  if (PhysicsService* s = Service()) s->RigidbodyChanged();
}

void Rigidbody::OnDisable() {
  if (PhysicsService* s = Service()) s->RigidbodyChanged();
}

}  // namespace engine
