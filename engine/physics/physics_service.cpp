// PhysicsService: body bookkeeping, the sync before each step, the write-back after it and the
// contact message dispatch.
#include "engine/physics/physics_service.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Keeps a low-level body in step with every collider that has been enabled, and carries results
// back to the components. Enable makes or revives an Entry, and Sync compares the component with
// the Entry's cached values and pushes just the differences into the world. In the physics phase
// the enabled entries are synced, the world steps, dynamic poses are written back and the contact
// events are delivered, in that order. Between steps, Move and BodyFor sync early so that they act
// on current data. Entries, their enabled flags and each collider's stored index are shared state
// that must change together.
uint64_t UserDataOf(const Collider& c) {
  ObjectId id = c.objectId();
  // Index in the high half, generation in the low half: index 3, generation 2 gives
  // 0x0000000300000002. ColliderFromUserData splits it the same way, so the two must change
  // together.
  return (uint64_t(id.index) << 32) | id.generation;
}

// Transforms read back what they were given only up to float error through their parents.
bool SamePosition(Vec3 a, Vec3 b) {
  // The tolerance grows with the largest coordinate, as float error does: about 0.00001 near the
  // origin, about 0.01 at 1000 units.
  float scale = 1.0f + std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
  Vec3 d = a - b;
  return std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}) <= 1e-5f * scale;
}

bool SameRotation(Quat a, Quat b) {
  // The absolute value makes q and -q equal, as they are the same rotation. The dot is the cosine
  // of half the angle between them, so this lets through about 0.16 degrees.
  return std::fabs(Quat::Dot(a, b)) >= 1.0f - 1e-6f;
}

// Exactly the same values, as a cache of what a body was given needs.
bool SameBits(Vec3 a, Vec3 b) {
  // Bitwise, so 0 and -0 count as different, which costs no more than one extra SetPose, while a
  // NaN equals itself.
  return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(Quat a, Quat b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Which collider under a Rigidbody is its body: own object before children, solid before trigger.
int MainRank(const Collider& c, const Rigidbody& rb) {
  // Gives 0 for a solid on the Rigidbody's own object, 1 for a trigger there, 2 for a solid on a
  // child and 3 for a trigger on a child. The lowest rank wins in KindFor.
  return (&c.gameObject() == &rb.gameObject() ? 0 : 2) + (c.isTrigger ? 1 : 0);
}

float MinGroundNormalY(float slopeLimitDegrees) {
  // Turns the slope limit into the smallest upward part a ground normal may have: 0 degrees gives
  // 1, 60 gives 0.5. The clamp keeps the result from going negative past 90.
  return std::cos(std::clamp(slopeLimitDegrees, 0.0f, 90.0f) * kDeg2Rad);
}

// Calls `deliver(component)` on every component of the collider's object and of `rb`'s object (the
// collider's Rigidbody) when that is another one. False once either collider of the event has been
// destroyed, which ends the event.
template <class F>
bool DeliverTo(Collider& self, Rigidbody* rb, const Collider& other, F&& deliver) {
  GameObject* objects[2] = {&self.gameObject(), nullptr};
  if (rb && &rb->gameObject() != objects[0]) {
    objects[1] = &rb->gameObject();
  }
  for (GameObject* o : objects) {
    if (!o) continue;
    // Components added by a callback join from the next event on.
    const size_t count = o->components().size();
    // Both the size and the element are read afresh on each turn, because a callback may shrink or
    // reallocate the component list.
    for (size_t i = 0; i < count && i < o->components().size(); ++i) {
      if (!o->IsAlive()) break;
      Component* c = o->components()[i].get();
      if (!c->IsAlive()) continue;
      deliver(*c);
      if (!self.IsAlive() || !other.IsAlive()) return false;
    }
  }
  return true;
}

}  // namespace

PhysicsService* PhysicsService::Current() {
  World* w = World::Current();
  return w ? &w->Service<PhysicsService>() : nullptr;
}

PhysicsService::PhysicsService() = default;

// Colliders outlive nothing here: the world frees every object (and so calls
// OnComponentDestroyed) before its services.
PhysicsService::~PhysicsService() = default;

Collider* PhysicsService::ColliderFromUserData(uint64_t userData) {
  ObjectId id{uint32_t(userData >> 32), uint32_t(userData)};
  return dynamic_cast<Collider*>(ObjectTable::Resolve(id));
}

Collider* PhysicsService::ColliderOf(PhysicsBodyId body) const {
  // Asks IsAlive first because GetUserData logs a warning for an id that no longer names a body.
  return world_.IsAlive(body) ? ColliderFromUserData(world_.GetUserData(body)) : nullptr;
}

PhysicsService::Entry* PhysicsService::EntryOf(const Collider& collider) {
  int i = collider.entry_;
  // An index of -1 marks a collider without an entry. The back pointer is compared as well, so an
  // index that belongs to another collider yields null.
  if (i < 0 || i >= int(entries_.size())) return nullptr;
  Entry* e = entries_[size_t(i)].get();
  return e->collider == &collider ? e : nullptr;
}

// ---------------------------------------------------------------- bodies

void PhysicsService::Enable(Collider& collider) {
  // A collider enabled before still has its entry and body, so enabling it again just puts the
  // body back into the world.
  if (Entry* e = EntryOf(collider)) {
    enabled_[size_t(collider.entry_)] = 1;
    world_.SetEnabled(e->body, true);
    e->teleport = true;  // it may have been moved while away
    Sync(*e, Time::deltaTime());
    recent_.emplace_back(&collider);
    return;
  }
  auto owned = std::make_unique<Entry>();
  Entry& e = *owned;
  e.collider = &collider;
  e.mover = dynamic_cast<CharacterMover*>(&collider);
  Transform& t = collider.transform();
  e.shape = collider.ScaledShape();
  e.layer = collider.gameObject().layer;
  if (e.mover) {
    CharacterDef def;
    def.radius = e.shape.radius;
    def.height = e.shape.height;
    def.center = e.shape.center;
    def.position = t.position();
    def.layer = e.layer;
    def.userData = UserDataOf(collider);
    // The cached limits start out equal to what the character is created with, so the first
    // SyncCharacter does not send them again.
    def.stepOffset = e.stepOffset = e.mover->stepOffset;
    e.slopeLimit = e.mover->slopeLimit;
    def.minGroundNormalY = MinGroundNormalY(e.slopeLimit);
    e.character = world_.CreateCharacter(def);
    e.body = world_.CharacterBody(e.character);
    e.kind = BodyKind::Kinematic;
    e.mover->character_ = e.character;
  } else {
    PhysicsBodyDef def;
    def.shape = e.shape;
    def.position = t.position();
    def.rotation = t.rotation();
    def.layer = e.layer;
    def.isTrigger = e.isTrigger = collider.isTrigger;
    def.userData = UserDataOf(collider);
    e.body = world_.CreateBody(def);
  }
  collider.body_ = e.body;
  // Taken before push_back, so it is the new entry's index. It must be set before Sync, because
  // KindFor finds the main collider's entry through EntryOf.
  collider.entry_ = int(entries_.size());
  // Moving the unique_ptr leaves the Entry where it is on the heap, so `e` stays valid here and
  // when the vector grows.
  entries_.push_back(std::move(owned));
  enabled_.push_back(1);
  Sync(e, Time::deltaTime());
  recent_.emplace_back(&collider);
}

void PhysicsService::SyncRecent() {
  if (recent_.empty()) return;
  const float dt = Time::deltaTime();
  // The list is not cleared here but in OnPhase, so a field changed between two queries of one
  // frame still counts. A collider destroyed meanwhile leaves a null Ref and is skipped.
  for (const Ref<Collider>& ref : recent_) {
    if (Collider* c = ref.get()) {
      if (Entry* e = EntryOf(*c)) Sync(*e, dt);
    }
  }
}

void PhysicsService::Disable(Collider& collider) {
  if (Entry* e = EntryOf(collider)) {
    // The entry and body are kept for the next Enable; OnComponentDestroyed is what frees them.
    enabled_[size_t(collider.entry_)] = 0;
    world_.SetEnabled(e->body, false);
  }
}

void PhysicsService::OnComponentDestroyed(Component& component) {
  if (auto* c = dynamic_cast<Collider*>(&component)) {
    if (EntryOf(*c)) Remove(c->entry_);
  } else if (dynamic_cast<Rigidbody*>(&component)) {
    // A new epoch makes each entry look its Rigidbody up again at its next ResolveRigidbody.
    ++rigidbodyEpoch_;
  }
}

void PhysicsService::Remove(int index) {
  Entry& e = *entries_[size_t(index)];
  if (e.mover) {
    world_.DestroyCharacter(e.character);
    e.mover->character_ = {};
  } else {
    world_.DestroyBody(e.body);
  }
  // Must come before the swap below, which frees the Entry that `e` refers to.
  e.collider->entry_ = -1;
  e.collider->body_ = {};
  // Fills the gap with the last entry instead of shifting: removing index 1 from A B C D leaves A
  // D C. The moved collider's index and its enabled flag have to follow.
  if (size_t(index) + 1 != entries_.size()) {
    entries_[size_t(index)] = std::move(entries_.back());
    entries_[size_t(index)]->collider->entry_ = index;
    enabled_[size_t(index)] = enabled_.back();
  }
  entries_.pop_back();
  enabled_.pop_back();
}

// ---------------------------------------------------------------- sync

// Looked up again when a Rigidbody comes or goes or the collider's parent changes; a change of
// parent further up is seen with the next Rigidbody that comes or goes.
Rigidbody* PhysicsService::ResolveRigidbody(Entry& e) {
  const Transform* parent = e.collider->transform().parent();
  Rigidbody* rb = e.rigidbody.get();
  // The last condition catches a Rigidbody that was found before and whose Ref has since gone
  // null.
  if (e.rigidbodyEpoch != rigidbodyEpoch_ || e.parentSeen != parent || (e.hadRigidbody && !rb)) {
    rb = e.collider->attachedRigidbody();
    e.rigidbody = rb;
    e.hadRigidbody = rb != nullptr;
    e.parentSeen = parent;
    e.rigidbodyEpoch = rigidbodyEpoch_;
  }
  return rb;
}

Rigidbody* PhysicsService::AttachedRigidbodyOf(const Collider& collider) {
  Entry* e = EntryOf(collider);
  return e ? ResolveRigidbody(*e) : collider.attachedRigidbody();
}

// Besides choosing the kind, this elects the Rigidbody's main collider, so calling it can change
// rb->main_. The main one is dynamic and the others follow as kinematic; an isKinematic Rigidbody
// makes all of them kinematic.
BodyKind PhysicsService::KindFor(Entry& e, Rigidbody* rb) {
  if (!rb) return BodyKind::Static;
  Collider& self = *e.collider;
  Collider* main = rb->main_.get();
  Entry* mainEntry = main ? EntryOf(*main) : nullptr;
  // The present main keeps its role while it is enabled and its entry still points at this
  // Rigidbody.
  bool mainHolds = mainEntry && main->isActiveAndEnabled() && mainEntry->rigidbody.get() == rb;
  // Strictly lower, so colliders of equal rank do not take the role from each other on alternate
  // syncs.
  if (!mainHolds || (main != &self && MainRank(self, *rb) < MainRank(*main, *rb))) {
    rb->main_ = &self;
    main = &self;
  }
  if (rb->isKinematic) return BodyKind::Kinematic;
  return main == &self ? BodyKind::Dynamic : BodyKind::Kinematic;
}

void PhysicsService::Remember(Entry& e, const Transform& t) {
  // Read back from the transform rather than taken from the values set, so the next comparison
  // sees the same rounding.
  e.writtenPosition = t.position();
  e.writtenRotation = t.rotation();
  e.bodyPose = world_.GetPose(e.body);
}

void PhysicsService::Sync(Entry& e, float dt) {
  Collider& c = *e.collider;
  if (!c.IsAlive()) {
    // Destroyed this frame: out of the simulation now, freed at the end of the frame.
    world_.SetEnabled(e.body, false);
    return;
  }
  if (!c.isActiveAndEnabled()) return;
  if (e.mover) {
    SyncCharacter(e);
    return;
  }
  Transform& t = c.transform();
  PhysicsShape shape = c.ScaledShape();
  if (!(shape == e.shape)) {
    world_.SetShape(e.body, shape);
    e.shape = shape;
  }
  if (c.gameObject().layer != e.layer) {
    e.layer = c.gameObject().layer;
    world_.SetLayer(e.body, e.layer);
  }
  if (c.isTrigger != e.isTrigger) {
    e.isTrigger = c.isTrigger;
    world_.SetTrigger(e.body, e.isTrigger);
  }
  Rigidbody* rb = ResolveRigidbody(e);
  BodyKind kind = KindFor(e, rb);
  if (kind != e.kind) {
    e.kind = kind;
    world_.SetKind(e.body, kind);
    // The kinematic branch does not maintain writtenPosition, so after a change of kind the cached
    // pose cannot be compared; the body is placed afresh.
    e.teleport = true;
  }
  if (rb) {
    if (rb->mass != e.mass) {
      e.mass = rb->mass;
      world_.SetMass(e.body, e.mass);
    }
    if (rb->useGravity != e.useGravity) {
      e.useGravity = rb->useGravity;
      world_.SetUseGravity(e.body, e.useGravity);
    }
    if (rb->drag != e.drag || rb->angularDrag != e.angularDrag) {
      e.drag = rb->drag;
      e.angularDrag = rb->angularDrag;
      world_.SetDrag(e.body, e.drag, e.angularDrag);
    }
    if (rb->freezeRotation != e.freezeRotation) {
      e.freezeRotation = rb->freezeRotation;
      world_.SetFreezeRotation(e.body, e.freezeRotation);
    }
  }

  const Vec3 p = t.position();
  const Quat q = t.rotation();
  switch (kind) {
    case BodyKind::Static:
      // A static body moves only here, so the pose it was last given is where it still is.
      if (e.teleport || !SameBits(p, e.writtenPosition) || !SameBits(q, e.writtenRotation)) {
        world_.SetPose(e.body, p, q);
        e.writtenPosition = p;
        e.writtenRotation = q;
      }
      break;
    case BodyKind::Kinematic: {
      // Measured from the body's own pose: a move of 1.5 units is swept, one of 3 is placed. The
      // squares are compared, which saves a root.
      Vec3 from = world_.GetPose(e.body).position;
      if (e.teleport || !(dt > 0) ||
          (p - from).SqrMagnitude() > kTeleportDistance * kTeleportDistance) {
        world_.SetPose(e.body, p, q);
      } else {
        world_.MoveKinematic(e.body, p, q);
      }
      break;
    }
    case BodyKind::Dynamic:
      // A difference from the pose last written means something else moved the transform;
      // otherwise the simulation owns the pose and nothing is sent.
      if (e.teleport || !SamePosition(p, e.writtenPosition) ||
          !SameRotation(q, e.writtenRotation)) {
        world_.SetPose(e.body, p, q);
        Remember(e, t);
      }
      break;
  }
  e.teleport = false;
}

void PhysicsService::SyncCharacter(Entry& e) {
  CharacterMover& m = *e.mover;
  PhysicsShape shape = m.ScaledShape();
  if (!(shape == e.shape)) {
    world_.SetShape(e.body, shape);
    e.shape = shape;
  }
  if (m.gameObject().layer != e.layer) {
    e.layer = m.gameObject().layer;
    world_.SetLayer(e.body, e.layer);
  }
  if (m.stepOffset != e.stepOffset || m.slopeLimit != e.slopeLimit) {
    e.stepOffset = m.stepOffset;
    e.slopeLimit = m.slopeLimit;
    world_.SetCharacterLimits(e.character, e.stepOffset, MinGroundNormalY(e.slopeLimit));
  }
  const Vec3 p = m.transform().position();
  if (e.teleport || !SamePosition(p, e.writtenPosition)) {
    world_.SetPosition(e.character, p);
    e.writtenPosition = p;
  }
  e.teleport = false;
}

PhysicsBodyId PhysicsService::BodyFor(Rigidbody& rb) {
  if (!rb.isActiveAndEnabled()) return {};
  Collider* main = rb.main_.get();
  Entry* e = main ? EntryOf(*main) : nullptr;
  if (!e || !main->isActiveAndEnabled() || ResolveRigidbody(*e) != &rb) {
    // Not synced since the Rigidbody came: let its colliders choose the main one now.
    rb.main_.reset();
    e = nullptr;
    // Each eligible collider stands for election through KindFor, whose returned kind is not
    // needed here. Sync below then applies it to the winner.
    colliderScratch_.clear();
    rb.gameObject().GetComponentsInChildren<Collider>(colliderScratch_);
    for (Collider* c : colliderScratch_) {
      Entry* ce = EntryOf(*c);
      if (!ce || ce->mover || !c->isActiveAndEnabled() || ResolveRigidbody(*ce) != &rb) continue;
      KindFor(*ce, &rb);
    }
    main = rb.main_.get();
    e = main ? EntryOf(*main) : nullptr;
    if (!e) return {};
  }
  Sync(*e, Time::deltaTime());
  return e->body;
}

uint8_t PhysicsService::Move(CharacterMover& mover, Vec3 displacement) {
  Entry* e = EntryOf(mover);
  if (!e || !mover.isActiveAndEnabled()) return uint8_t(kCollidedNone);
  // Colliders enabled since the last step must have their current fields before the sweep, as they
  // may stand in the way.
  SyncRecent();
  SyncCharacter(*e);
  const Vec3 before = world_.GetPosition(e->character);
  uint8_t flags = world_.Move(e->character, displacement);
  const Vec3 after = world_.GetPosition(e->character);
  mover.grounded_ = world_.IsGrounded(e->character);
  Transform& t = mover.transform();
  t.SetPosition(after);
  // Without this the next SyncCharacter would take the mover's own step for a teleport.
  e->writtenPosition = t.position();
  const float dt = Time::deltaTime();
  // Comes from the distance really covered, so a blocked move shows as slower: 0.1 units in 0.02 s
  // gives 5 units per second.
  mover.velocity_ = dt > 0 ? (after - before) / dt : Vec3{};
  return flags;
}

// ---------------------------------------------------------------- step

void PhysicsService::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Physics) return;
  const float dt = Time::deltaTime();
  // A collider disabled since it was last enabled has nothing to sync or write back.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (enabled_[i]) Sync(*entries_[i], dt);
  }
  recent_.clear();
  world_.Step(dt);
  // With no time passed the step moved nothing, so there is no pose to write.
  if (dt > 0) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!enabled_[i]) continue;
      Entry& e = *entries_[i];
      if (e.kind != BodyKind::Dynamic || e.mover || !e.collider->IsAlive() ||
          !e.collider->isActiveAndEnabled()) {
        continue;
      }
      // A collider that lost the main role this frame is not the body any more.
      if (Rigidbody* rb = e.rigidbody.get(); !rb || rb->main_.get() == e.collider) {
        WriteBack(e);
      }
    }
  }
  // Last, so callbacks see transforms already written back.
  Dispatch();
}

void PhysicsService::WriteBack(Entry& e) {
  const PhysicsPose p = world_.GetPose(e.body);
  // Resting and sleeping bodies leave their transforms alone.
  if (SamePosition(p.position, e.bodyPose.position) &&
      SameRotation(p.rotation, e.bodyPose.rotation)) {
    return;
  }
  Collider& c = *e.collider;
  Transform& ct = c.transform();
  Rigidbody* rb = e.rigidbody.get();
  if (!rb || &rb->gameObject() == &c.gameObject()) {
    ct.SetPositionAndRotation(p.position, p.rotation);
  } else {
    // The body is a collider below its Rigidbody: move the Rigidbody so the collider lands there.
    Transform& rt = rb->transform();
    const Quat rbRotation = rt.rotation();
    const Quat relRotation = rbRotation.Inverse() * ct.rotation();
    // The collider's offset from its Rigidbody, in the Rigidbody's space. With offset (0, 1, 0),
    // no rotation and the body at (5, 3, 0), the Rigidbody goes to (5, 2, 0).
    const Vec3 relPosition = rbRotation.Inverse() * (ct.position() - rt.position());
    const Quat rotation = (p.rotation * relRotation.Inverse()).Normalized();
    rt.SetPositionAndRotation(p.position - rotation * relPosition, rotation);
  }
  // Read after either branch, since moving the Rigidbody moves the child collider too.
  e.writtenPosition = ct.position();
  e.writtenRotation = ct.rotation();
  e.bodyPose = p;
}

bool PhysicsService::SameBody(const Collider& a, const Collider& b) {
  const Entry* ea = EntryOf(a);
  const Entry* eb = EntryOf(b);
  const Rigidbody* rb = ea ? ea->rigidbody.get() : nullptr;
  // Two colliders with no Rigidbody are not the same body, hence the test of rb first.
  return rb && eb && eb->rigidbody.get() == rb;
}

void PhysicsService::Dispatch() {
  // Callbacks may create and destroy colliders; the step's events are copied out first.
  const auto& triggers = world_.TriggerEvents();
  const auto& collisions = world_.CollisionEvents();
  if (triggers.empty() && collisions.empty()) return;
  triggerScratch_.assign(triggers.begin(), triggers.end());
  collisionScratch_.assign(collisions.begin(), collisions.end());

  for (const TriggerEvent& ev : triggerScratch_) {
    // Handles are resolved event by event, so a collider destroyed by an earlier callback comes
    // back null and the event is skipped.
    Collider* trigger = ColliderFromUserData(ev.triggerUserData);
    Collider* other = ColliderFromUserData(ev.otherUserData);
    if (!trigger || !other || SameBody(*trigger, *other)) continue;
    auto send = [phase = ev.phase](Component& c, Collider& arg) {
      switch (phase) {
        case TriggerPhase::Enter:
          c.OnTriggerEnter(arg);
          break;
        case TriggerPhase::Stay:
          c.OnTriggerStay(arg);
          break;
        case TriggerPhase::Exit:
          c.OnTriggerExit(arg);
          break;
      }
    };
    if (!DeliverTo(*trigger, AttachedRigidbodyOf(*trigger), *other,
                   [&](Component& c) { send(c, *other); })) {
      continue;
    }
    DeliverTo(*other, AttachedRigidbodyOf(*other), *trigger,
              [&](Component& c) { send(c, *trigger); });
  }

  for (const CollisionEvent& ev : collisionScratch_) {
    Collider* a = ColliderFromUserData(ev.userDataA);
    Collider* b = ColliderFromUserData(ev.userDataB);
    if (!a || !b || SameBody(*a, *b)) continue;
    Collision forA{b, &b->gameObject(), ev.point, ev.normal};
    if (!DeliverTo(*a, AttachedRigidbodyOf(*a), *b,
                   [&](Component& c) { c.OnCollisionEnter(forA); })) {
      continue;
    }
    // The normal is turned round for the second side, so each receiver gets it pointing toward
    // itself.
    Collision forB{a, &a->gameObject(), ev.point, -ev.normal};
    DeliverTo(*b, AttachedRigidbodyOf(*b), *a, [&](Component& c) { c.OnCollisionEnter(forB); });
  }
}

}  // namespace engine
