// PhysicsService: the world's physics. Owns a PhysicsWorld, keeps a body for every enabled
// Collider and a character for every CharacterMover, and in the Physics frame phase
//   1. syncs every body from its component: enabled, trigger, kind, layer, scaled shape, the
//      Rigidbody fields, and the pose of static and kinematic bodies (kinematic ones with
//      MoveKinematic, so they push what they move into; a jump of more than kTeleportDistance in
//      one frame, or a pose set while game time stands still, teleports). A dynamic body or a
//      character whose transform was set since the service last wrote it is teleported there.
//      Unchanged values cost a comparison, nothing more;
//   2. steps by the frame's game delta (Time::deltaTime(); a time scale of 0 steps nothing);
//   3. writes the poses of dynamic bodies back to their transforms;
//   4. dispatches the step's events: OnTriggerExit, OnTriggerEnter, OnTriggerStay (the low-level
//      order), then OnCollisionEnter, each to every component of both objects (disabled ones
//      too), the trigger's side first.
//
// Between steps, fields of colliders enabled since the last step are synced before queries and
// moves; other field changes count from the next step.
//
// Dispatch rules: an event reaches no destroyed object or component; a component destroyed by an
// earlier callback of the same dispatch is skipped; once either collider of an event is destroyed
// the rest of that event is dropped. A collider that is disabled, deactivated or destroyed leaves
// the simulation at once and its exits come with the next step; the exits of a destroyed collider
// reach nobody, because there is no collider left to hand the other side.
//
// There are no compound bodies: the colliders under one dynamic Rigidbody other than its main one
// follow as kinematic bodies and still push the main one if they overlap it, so a dynamic
// Rigidbody wants one solid collider (and any number of triggers).
//
// The bodies' user data are the colliders' object handles, so anything read back from the
// low-level world (events, queries) resolves to a live Collider or to nothing. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Collider;
class CharacterMover;
class Rigidbody;
class Transform;

class PhysicsService final : public WorldService {
 public:
  // A kinematic body that moves farther than this in one frame is teleported instead of swept.
  static constexpr float kTeleportDistance = 2.0f;

  // The current world's service, made on first use; null when no world exists.
  static PhysicsService* Current();

  PhysicsService();
  ~PhysicsService() override;

  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Physics); }
  void OnPhase(FramePhase phase) override;
  void OnComponentDestroyed(Component& component) override;

  PhysicsWorld& world() { return world_; }
  const PhysicsWorld& world() const { return world_; }

  // The collider's Rigidbody as its body sees it (Collider::attachedRigidbody, looked up again
  // only when a Rigidbody or the collider's parent changes).
  Rigidbody* AttachedRigidbodyOf(const Collider& collider);

  // The live collider a body's user data names, or null.
  static Collider* ColliderFromUserData(uint64_t userData);
  Collider* ColliderOf(PhysicsBodyId body) const;

  // Whether queries that say UseGlobal see triggers (true, as on the original engine).
  bool queriesHitTriggers = true;

  // ---- for the components ----
  void Enable(Collider& collider);
  void Disable(Collider& collider);
  // Brings the Rigidbody's main body up to date now and returns it (null without a collider).
  PhysicsBodyId BodyFor(Rigidbody& rigidbody);
  void RigidbodyChanged() { ++rigidbodyEpoch_; }
  uint8_t Move(CharacterMover& mover, Vec3 displacement);
  // Syncs the colliders enabled since the last step, so that fields set right after AddComponent
  // count for queries and moves in the same frame. The queries and Move call it.
  void SyncRecent();

  // Scratch for the query facade, so that queries allocate nothing once grown.
  std::vector<PhysicsBodyId>& queryScratch() { return queryScratch_; }

 private:
  struct Entry {
    Collider* collider = nullptr;     // valid until OnComponentDestroyed
    CharacterMover* mover = nullptr;  // set when the collider is a character
    PhysicsBodyId body;
    CharacterId character;
    // What the body was last given, so unchanged fields cost a comparison.
    PhysicsShape shape;
    BodyKind kind = BodyKind::Static;
    int layer = 0;
    bool isTrigger = false;
    float mass = 1.0f;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    float stepOffset = -1.0f;
    float slopeLimit = -1.0f;
    // The attached Rigidbody as last looked up, and what the lookup depended on.
    Ref<Rigidbody> rigidbody;
    bool hadRigidbody = false;
    const Transform* parentSeen = nullptr;
    uint64_t rigidbodyEpoch = ~uint64_t(0);
    // The transform pose the service last wrote (dynamic bodies and characters), to tell its own
    // writes from a teleport, and the body pose it was written from; for a static body, the pose
    // it was last given.
    Vec3 writtenPosition;
    Quat writtenRotation;
    PhysicsPose bodyPose;
    bool teleport = true;  // place the body, do not sweep it, at the next sync
  };

  Entry* EntryOf(const Collider& collider);
  void Sync(Entry& e, float dt);
  void SyncCharacter(Entry& e);
  Rigidbody* ResolveRigidbody(Entry& e);
  BodyKind KindFor(Entry& e, Rigidbody* rb);
  void WriteBack(Entry& e);
  void Remember(Entry& e, const Transform& t);
  // Colliders under one Rigidbody are one body to the game: they send each other nothing.
  bool SameBody(const Collider& a, const Collider& b);
  void Dispatch();
  void Remove(int index);

  PhysicsWorld world_;
  std::vector<std::unique_ptr<Entry>> entries_;
  // Beside each entry: whether its collider is enabled (between Enable and Disable), so the
  // per-step loops pass over the pooled and inactive ones without touching them.
  std::vector<uint8_t> enabled_;
  uint64_t rigidbodyEpoch_ = 0;
  std::vector<TriggerEvent> triggerScratch_;
  std::vector<CollisionEvent> collisionScratch_;
  std::vector<PhysicsBodyId> queryScratch_;
  std::vector<Collider*> colliderScratch_;
  std::vector<Ref<Collider>> recent_;  // enabled since the last step
};

}  // namespace engine
