// PhysicsWorld: the low-level physics of the game over Bullet: bodies (static, kinematic,
// dynamic; sphere, box or capsule; solid or trigger; layers 0..31), contact events gathered
// during Step and read after it, sphere overlap and ray queries, and capsule character movers.
// It knows nothing of game objects: colliders and rigid bodies wrap it, keeping the body ids and
// putting their own pointer in `userData`. Bullet stays behind the pimpl.
//
// Frame use, Box2D style (step, then read the events):
//
//   world.Step(dt);
//   for (const TriggerEvent& e : world.TriggerEvents()) ...   // valid until the next Step
//   for (const CollisionEvent& e : world.CollisionEvents()) ...
//
// Rules the callers rely on:
// - Ids carry a generation: once a body is destroyed its id stops resolving and every call with
//   it is a logged no-op (getters return defaults). A slot is reused only after the next Step, so
//   exits naming a destroyed body cannot be confused with a new one.
// - Poses are object poses: the shape's `center` is an offset in the body's local frame. Static
//   and kinematic bodies stay where SetPose puts them; dynamic ones are read back with GetPose.
// - Step(dt) runs ceil(dt / fixedStep) equal substeps (each at most fixedStep, at most
//   maxSubSteps of them; a longer frame drops the excess). Step(0) simulates nothing and clears
//   the events; exits still pending then come with the next positive step.
// - Trigger pairs: one side a trigger, the other not, and at least one side not static
//   (a kinematic body, a dynamic body or a character), as Unity does; trigger-trigger and
//   static-static pairs are never reported. Collision pairs: two solids, at least one dynamic.
// - Events of one Step, in this order: trigger exits, trigger enters, trigger stays (one per
//   overlapping pair, every step); collision enters in their own list. A pair that touched in any
//   substep counts as touching in that Step.
// - Disabling, destroying, making a trigger solid or moving a body out of a trigger produces the
//   exit on the next Step, not at once. Exit events keep the ids and user data the pair had, so a
//   destroyed body's exit still names its user data (its id no longer resolves).
// - Disabled bodies take no part in simulation, events or queries.
// - A setter given the value a body already has does nothing, so syncing every field before
//   every Step is cheap. SetPose with a new pose wakes the bodies around the old and new places.
// - Main thread only. Step, the queries and Move allocate nothing once buffers have grown (but
//   for Bullet's broadphase now and then re-allocating a tree node when a resting body moves).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

namespace physics_detail {
struct Impl;
}

struct PhysicsBodyId {
  uint32_t index = 0;  // 0 is the null body
  uint32_t generation = 0;
  // Not null; whether it is still alive is PhysicsWorld::IsAlive.
  constexpr bool IsValid() const { return index != 0; }
  constexpr explicit operator bool() const { return IsValid(); }
  constexpr bool operator==(const PhysicsBodyId&) const = default;
};

// A character shares its slot with its capsule body: CharacterBody() gives that body's id.
struct CharacterId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool IsValid() const { return index != 0; }
  constexpr explicit operator bool() const { return IsValid(); }
  constexpr bool operator==(const CharacterId&) const = default;
};

enum class BodyKind : uint8_t { Static, Kinematic, Dynamic };
enum class ShapeType : uint8_t { Sphere, Box, Capsule };

struct PhysicsShape {
  ShapeType type = ShapeType::Box;
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                 // sphere, capsule
  float height = 2.0f;                 // capsule: total height along local y, caps included
  Vec3 center;                         // offset from the body's position, in its local frame

  static PhysicsShape Sphere(float radius, Vec3 center = {});
  static PhysicsShape Box(Vec3 halfExtents, Vec3 center = {});
  static PhysicsShape Capsule(float radius, float height, Vec3 center = {});
  bool operator==(const PhysicsShape&) const = default;
};

struct PhysicsPose {
  Vec3 position;
  Quat rotation;
};

struct PhysicsBodyDef {
  PhysicsShape shape;
  BodyKind kind = BodyKind::Static;
  Vec3 position;
  Quat rotation;
  int layer = 0;
  bool enabled = true;
  bool isTrigger = false;
  uint64_t userData = 0;
  // Dynamic bodies only.
  float mass = 1.0f;
  bool useGravity = true;
  float drag = 0.0f;  // Unity-style linear and angular drag (per second)
  float angularDrag = 0.05f;
  bool freezeRotation = false;
};

// Unity's force modes: Force and Acceleration act over the next Step (every substep of it),
// Impulse and VelocityChange change the velocity at once. Acceleration and VelocityChange
// ignore the mass.
enum class ForceMode : uint8_t { Force, Acceleration, Impulse, VelocityChange };

enum class TriggerPhase : uint8_t { Enter, Stay, Exit };

struct TriggerEvent {
  TriggerPhase phase = TriggerPhase::Enter;
  PhysicsBodyId trigger;
  PhysicsBodyId other;
  uint64_t triggerUserData = 0;
  uint64_t otherUserData = 0;
};

// Two solids that touch in this Step and did not in the previous one.
struct CollisionEvent {
  PhysicsBodyId a;
  PhysicsBodyId b;
  uint64_t userDataA = 0;
  uint64_t userDataB = 0;
  Vec3 point;   // world contact point
  Vec3 normal;  // world, on b's surface pointing toward a
};

struct RaycastHit {
  PhysicsBodyId body;
  uint64_t userData = 0;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

// What a character's Move touched, as Unity's CollisionFlags.
enum CharacterCollision : uint8_t {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

struct CharacterDef {
  float radius = 0.5f;
  float height = 2.0f;  // total, caps included
  Vec3 center;          // capsule centre relative to the character's position
  Vec3 position;
  int layer = 0;
  uint64_t userData = 0;
  float stepOffset = 0.3f;        // highest ledge walked up without jumping
  float skinWidth = 0.02f;        // gap kept to what the capsule stops against
  float minGroundNormalY = 0.7f;  // steeper surfaces are walls, not ground
};

struct PhysicsWorldSettings {
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  float fixedStep = 1.0f / 60.0f;
  int maxSubSteps = 4;
};

class PhysicsWorld {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  explicit PhysicsWorld(const PhysicsWorldSettings& settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- Bodies ---
  PhysicsBodyId CreateBody(const PhysicsBodyDef& def);
  // Characters are destroyed with DestroyCharacter.
  void DestroyBody(PhysicsBodyId id);
  bool IsAlive(PhysicsBodyId id) const;
  int BodyCount() const;

  PhysicsPose GetPose(PhysicsBodyId id) const;
  // Teleport: no velocity is derived from the jump. On a character it is SetPosition.
  void SetPose(PhysicsBodyId id, Vec3 position, Quat rotation);
  // Kinematic bodies: reach this pose over the next Step, pushing dynamic bodies on the way.
  // Other kinds teleport.
  void MoveKinematic(PhysicsBodyId id, Vec3 position, Quat rotation);

  PhysicsShape GetShape(PhysicsBodyId id) const;
  // Keeps the pose. A character's body takes capsules only (its size and centre).
  void SetShape(PhysicsBodyId id, const PhysicsShape& shape);
  BodyKind GetKind(PhysicsBodyId id) const;
  void SetKind(PhysicsBodyId id, BodyKind kind);
  bool IsEnabled(PhysicsBodyId id) const;
  void SetEnabled(PhysicsBodyId id, bool enabled);
  bool IsTrigger(PhysicsBodyId id) const;
  void SetTrigger(PhysicsBodyId id, bool isTrigger);
  int GetLayer(PhysicsBodyId id) const;
  void SetLayer(PhysicsBodyId id, int layer);
  uint64_t GetUserData(PhysicsBodyId id) const;
  void SetUserData(PhysicsBodyId id, uint64_t userData);

  // --- Rigid body (kept on any kind, acting while the body is dynamic) ---
  float GetMass(PhysicsBodyId id) const;
  void SetMass(PhysicsBodyId id, float mass);
  bool GetUseGravity(PhysicsBodyId id) const;
  void SetUseGravity(PhysicsBodyId id, bool useGravity);
  void SetDrag(PhysicsBodyId id, float drag, float angularDrag);
  void SetFreezeRotation(PhysicsBodyId id, bool freeze);
  Vec3 GetVelocity(PhysicsBodyId id) const;
  void SetVelocity(PhysicsBodyId id, Vec3 velocity);
  Vec3 GetAngularVelocity(PhysicsBodyId id) const;  // radians per second
  void SetAngularVelocity(PhysicsBodyId id, Vec3 angularVelocity);
  void AddForce(PhysicsBodyId id, Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(PhysicsBodyId id, Vec3 torque, ForceMode mode = ForceMode::Force);
  // Unity's explosion: along the line from `centre` (lowered by upwardsModifier) to the body's
  // centre of mass, scaled by 1 - distance / radius, where distance runs from `centre` to the
  // nearest point of the body's shape; nothing at or beyond `radius`.
  void AddExplosionForce(PhysicsBodyId id, float force, Vec3 centre, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
  bool IsSleeping(PhysicsBodyId id) const;
  void WakeUp(PhysicsBodyId id);

  // --- Layers: every layer collides with every other until told otherwise ---
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;

  // --- Simulation ---
  void Step(float dt);
  const std::vector<TriggerEvent>& TriggerEvents() const;
  const std::vector<CollisionEvent>& CollisionEvents() const;
  Vec3 Gravity() const;
  void SetGravity(Vec3 gravity);

  // --- Queries (exact shape tests; enabled bodies whose layer is in `layerMask`) ---
  // Writes at most out.size() ids and returns how many it wrote.
  int OverlapSphere(Vec3 centre, float radius, uint32_t layerMask, bool includeTriggers,
                    std::span<PhysicsBodyId> out) const;
  bool CheckSphere(Vec3 centre, float radius, uint32_t layerMask, bool includeTriggers) const;
  // Nearest hit along `direction` within maxDistance; `hit` may be null.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
               bool includeTriggers, RaycastHit* hit) const;

  // --- Character movers: upright capsules moved by collide-and-slide ---
  // Move stops at static and kinematic solids (other characters included) and slides along them;
  // dynamic bodies are pushed by the physics, not by Move. Its capsule is a kinematic body that
  // triggers, queries and dynamic bodies see.
  CharacterId CreateCharacter(float radius, float height, Vec3 position, int layer,
                              uint64_t userData);
  CharacterId CreateCharacter(const CharacterDef& def);
  void DestroyCharacter(CharacterId id);
  bool IsAlive(CharacterId id) const;
  PhysicsBodyId CharacterBody(CharacterId id) const;
  // Returns CharacterCollision flags. Does nothing while the character's body is disabled.
  uint8_t Move(CharacterId id, Vec3 displacement);
  // True when the last Move ended on ground (a surface with normal.y > minGroundNormalY) below.
  bool IsGrounded(CharacterId id) const;
  Vec3 GetPosition(CharacterId id) const;
  void SetPosition(CharacterId id, Vec3 position);
  // The CharacterDef limits, for changes at run time; its size goes through SetShape.
  void SetCharacterLimits(CharacterId id, float stepOffset, float minGroundNormalY);

 private:
  std::unique_ptr<physics_detail::Impl> impl_;
};

}  // namespace engine
