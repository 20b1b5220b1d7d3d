// Inside of PhysicsWorld, shared by physics_world.cpp and physics_world_character.cpp. Includes
// Bullet, so only engine/physics/*.cpp may include it.
//
// Every body, character capsules included, is a btRigidBody whose user index is its slot. Its
// Bullet transform sits at the shape's centre (pose * center), so no compound shapes are needed
// and a dynamic body's centre of mass is its collider's centre, as in Unity.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine::physics_detail {

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
inline bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Runs a frame's substeps the way btDiscreteDynamicsWorld::stepSimulation does, minus its time
// accumulator, with a hook after each substep to read the contacts it produced.
class SteppedWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  template <class AfterSubstep>
  void Advance(btScalar substep, int count, AfterSubstep&& afterSubstep) {
    saveKinematicState(substep * btScalar(count));
    applyGravity();
    for (int i = 0; i < count; ++i) {
      internalSingleStepSimulation(substep);
      afterSubstep(i);
    }
    clearForces();
  }
};

struct CharacterState {
  float stepOffset = 0.3f;
  float skinWidth = 0.02f;
  float minGroundNormalY = 0.7f;
  bool grounded = false;
};

struct Body {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> rigidBody;
  PhysicsShape shapeDef;
  BodyKind kind = BodyKind::Static;
  int layer = 0;
  bool enabled = true;
  bool isTrigger = false;
  bool inWorld = false;
  uint64_t userData = 0;
  float mass = 1.0f;
  bool useGravity = true;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  std::unique_ptr<CharacterState> character;
};

struct Slot {
  uint32_t generation = 1;
  std::unique_ptr<Body> body;  // null while free or retiring
};

// One touching pair in a Step. Sorted by key: the lower slot, the higher slot, then the kind.
struct PairRecord {
  uint64_t key = 0;
  int substep = 0;
  PhysicsBodyId lo;
  PhysicsBodyId hi;
  uint64_t userLo = 0;
  uint64_t userHi = 0;
  bool trigger = false;
  bool loIsTrigger = false;
  Vec3 point;
  Vec3 normal;  // on hi toward lo
};

struct Impl;

// Decides which pairs Bullet tracks at all: the whole trigger and collision rule lives here.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const Impl& impl) : impl_(impl) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

 private:
  const Impl& impl_;
};

struct Impl {
  explicit Impl(const PhysicsWorldSettings& s);
  ~Impl();

  // --- lookup ---
  Body* Find(PhysicsBodyId id) const;
  // Find, with a warning naming the call when the id does not resolve.
  Body* Get(PhysicsBodyId id, const char* call) const;
  Body* BodyAt(int index) const {
    return index > 0 && index < int(slots.size()) ? slots[size_t(index)].body.get() : nullptr;
  }
  Body* BodyOf(const btCollisionObject* object) const { return BodyAt(object->getUserIndex()); }
  PhysicsBodyId IdAt(int index) const { return {uint32_t(index), slots[size_t(index)].generation}; }

  // --- body state ---
  PhysicsBodyId Create(const PhysicsBodyDef& def);
  void Destroy(uint32_t index);
  void Configure(Body& b);      // body flags, mass and gravity from its fields; not while in world
  void ApplyDynamics(Body& b);  // mass, gravity, drag and rotation lock; safe while in world
  void AddToWorld(Body& b);
  void RemoveFromWorld(Body& b);
  void Rebuild(Body& b);  // after a change of kind, shape, trigger or layer
  void WakeAround(const Body& b);
  void PlaceAt(Body& b, Vec3 position, Quat rotation, bool teleport);
  PhysicsPose PoseOf(const Body& b) const;
  bool LayersCollide(int a, int b) const { return (layerMasks[a] >> b) & 1u; }
  // The character's sweeps stop at these.
  bool BlocksCharacter(const Body& self, const Body& other) const {
    return &self != &other && other.enabled && !other.isTrigger &&
           other.kind != BodyKind::Dynamic && LayersCollide(self.layer, other.layer);
  }

  // --- stepping ---
  void GatherPairs(int substep);
  void BuildEvents();

  // --- character (physics_world_character.cpp) ---
  uint8_t MoveCharacter(Body& b, Vec3 displacement);
  void Depenetrate(Body& b, btVector3& centre);

  PhysicsWorldSettings settings;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SteppedWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter{*this};

  std::vector<Slot> slots;  // slot 0 is the null body
  std::vector<uint32_t> freeSlots;
  std::vector<uint32_t> retiringSlots;  // freed at the end of the next positive Step
  int bodyCount = 0;
  uint32_t layerMasks[PhysicsWorld::kLayerCount];

  std::vector<PairRecord> previousPairs;  // sorted, unique
  std::vector<PairRecord> currentPairs;
  std::vector<TriggerEvent> triggerEvents;
  std::vector<TriggerEvent> enterScratch;
  std::vector<TriggerEvent> stayScratch;
  std::vector<CollisionEvent> collisionEvents;
};

// Distance from `point` to the body's shape surface; 0 or less inside it.
float ShapeDistance(const Body& b, const btVector3& point);

std::string DescribeId(uint32_t index, uint32_t generation);

}  // namespace engine::physics_detail
