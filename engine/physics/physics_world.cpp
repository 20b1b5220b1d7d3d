// PhysicsWorld over Bullet: body slots, stepping and contact events, queries. The character's
// collide-and-slide lives in physics_world_character.cpp.
//
// [SECTION] helpers        shape building, input checks, shape distance
// [SECTION] Impl           slots, body configuration, world membership, contact gathering
// [SECTION] PhysicsWorld   the public calls
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

using physics_detail::Body;
using physics_detail::FromBt;
using physics_detail::PairRecord;
using physics_detail::ToBt;

// ---------------------------------------------------------------------------------------------
// [SECTION] helpers
// ---------------------------------------------------------------------------------------------

PhysicsShape PhysicsShape::Sphere(float radius, Vec3 center) {
  // Stores the values as given; CheckedShape corrects unusable ones when a body is created or
  // given a new shape.
  PhysicsShape s;
  s.type = ShapeType::Sphere;
  s.radius = radius;
  s.center = center;
  return s;
}

PhysicsShape PhysicsShape::Box(Vec3 halfExtents, Vec3 center) {
  PhysicsShape s;
  s.type = ShapeType::Box;
  // Half sizes: a box one unit wide has 0.5 here.
  s.halfExtents = halfExtents;
  s.center = center;
  return s;
}

PhysicsShape PhysicsShape::Capsule(float radius, float height, Vec3 center) {
  PhysicsShape s;
  s.type = ShapeType::Capsule;
  s.radius = radius;
  // The whole height with both caps, so radius 0.5 and height 2 leave a straight part of 1.
  s.height = height;
  s.center = center;
  return s;
}

namespace physics_detail {
namespace {

// Smallest radius or half extent a body may have. Zero and negative sizes are raised to it, so
// Bullet is not handed a degenerate shape.
constexpr float kMinSize = 1e-3f;
// A new pair counts as touching once its deepest point is this close; an old one stays touching
// while Bullet keeps any contact point, so resting contacts do not flicker between steps.
constexpr float kTouchSlop = 1e-3f;
// Upper bound for the rounding of box edges. It also sets how far from an edge RayPass must leave
// a hit to Bullet.
constexpr float kBoxMargin = 0.04f;
constexpr float kFriction = 0.6f;  // Unity's default material
// Bullet's defaults (0.8 m/s, 1 rad/s) put slowly sliding bodies to sleep; these are nearer
// Unity's sleep threshold.
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.15f;

float CheckedSize(float value, float fallback, const char* what) {
  // Non-finite input takes the fallback, while finite input that is too small takes kMinSize: NaN
  // as a radius becomes 0.5, -2 becomes 0.001. The order matters, because a NaN would pass the
  // comparison below as large enough.
  if (!std::isfinite(value)) {
    LogWarning(std::string("PhysicsWorld: ") + what + " is not a number; using " +
               std::to_string(fallback));
    return fallback;
  }
  if (value < kMinSize) {
    LogWarning(std::string("PhysicsWorld: ") + what + " " + std::to_string(value) +
               " is too small; using " + std::to_string(kMinSize));
    return kMinSize;
  }
  return value;
}

PhysicsShape CheckedShape(PhysicsShape s) {
  if (s.type != ShapeType::Box) s.radius = CheckedSize(s.radius, 0.5f, "shape radius");
  if (s.type == ShapeType::Box) {
    s.halfExtents.x = CheckedSize(s.halfExtents.x, 0.5f, "box half extent x");
    s.halfExtents.y = CheckedSize(s.halfExtents.y, 0.5f, "box half extent y");
    s.halfExtents.z = CheckedSize(s.halfExtents.z, 0.5f, "box half extent z");
  }
  // Zero is accepted: MakeShape and ShapeDistance both treat a capsule shorter than its two caps
  // as a sphere of the same radius.
  if (s.type == ShapeType::Capsule && (!std::isfinite(s.height) || s.height < 0)) {
    LogWarning("PhysicsWorld: capsule height " + std::to_string(s.height) + " is invalid; using 0");
    s.height = 0;
  }
  if (!Finite(s.center)) {
    LogWarning("PhysicsWorld: shape centre is not finite; using the origin");
    s.center = {};
  }
  return s;
}

int CheckedLayer(int layer) {
  // Layers are used as shift counts in 32-bit masks and as an index into layerMasks, so none
  // outside 0..31 may reach a body.
  if (layer < 0 || layer >= PhysicsWorld::kLayerCount) {
    LogWarning("PhysicsWorld: layer " + std::to_string(layer) + " is outside 0..31; using 0");
    return 0;
  }
  return layer;
}

std::unique_ptr<btCollisionShape> MakeShape(const PhysicsShape& s) {
  switch (s.type) {
    case ShapeType::Sphere:
      return std::make_unique<btSphereShape>(s.radius);
    case ShapeType::Capsule:
      // Bullet's height is the straight part between the caps; Unity's is the whole capsule.
      return std::make_unique<btCapsuleShape>(s.radius, std::max(0.0f, s.height - 2 * s.radius));
    case ShapeType::Box:
    default: {
      // Also the default branch, so a type value outside the enum still yields a shape.
      auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
      // The margin is carved out of the box; thin plates need a thinner one to keep their size.
      float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
      // A plate with a half extent of 0.02 gets a margin of 0.01 instead of 0.04.
      box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
      return box;
    }
  }
}

// Unity's drag slows by v / (1 + drag * dt) a step; Bullet's damping by (1 - d)^dt.
float DragToDamping(float drag) {
  // Chosen so that (1 - d)^dt equals exp(-drag * dt). A drag of 1 gives d = 0.632, which leaves
  // 0.368 of the speed after one second, however many substeps it took. Negative drag counts as
  // none.
  return 1.0f - std::exp(-std::max(0.0f, drag));
}

uint64_t PairKey(uint32_t lo, uint32_t hi, bool trigger) {
  // Sorting by this key groups records by pair. The lowest bit holds the trigger flag, so a pair
  // that turns from solid to trigger gets a new key: lo 2, hi 5 as a trigger gives (2 << 33) + 11,
  // as a solid pair (2 << 33) + 10.
  return (uint64_t(lo) << 33) | (uint64_t(hi) << 1) | (trigger ? 1u : 0u);
}

bool KeyLess(const PairRecord& a, uint64_t key) {
  return a.key < key;
}

// Equal up to float noise: a pose read back through the shape's centre offset may differ in the
// last bits from the one that was set.
bool SamePose(const PhysicsPose& current, Vec3 position, Quat rotation) {
  constexpr float kTolerance = 1e-6f;
  // Relative like the service's test but tighter: at 1000 units a shift under about 0.001 is still
  // the same pose.
  float scale =
      1.0f + std::max({std::fabs(position.x), std::fabs(position.y), std::fabs(position.z)});
  Vec3 d = current.position - position;
  if (std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}) > kTolerance * scale) {
    return false;
  }
  // q and -q are the same rotation.
  float sign = Quat::Dot(current.rotation, rotation) < 0 ? -1.0f : 1.0f;
  const Quat& q = current.rotation;
  return std::fabs(q.x * sign - rotation.x) <= kTolerance &&
         std::fabs(q.y * sign - rotation.y) <= kTolerance &&
         std::fabs(q.z * sign - rotation.z) <= kTolerance &&
         std::fabs(q.w * sign - rotation.w) <= kTolerance;
}

bool PassesMask(const Body& b, uint32_t layerMask, bool includeTriggers) {
  // Layer 8 passes a mask that has bit 0x100 set. The trigger test comes on top of it; it does not
  // replace the mask.
  return ((layerMask >> b.layer) & 1u) && (includeTriggers || !b.isTrigger);
}

// Wakes sleeping dynamic bodies whose bounds touch a box.
class WakeCallback final : public btBroadphaseAabbCallback {
 public:
  explicit WakeCallback(const Body& except) : except_(except) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // The body that caused the wake is left out, and so are static and kinematic objects, which do
    // not fall asleep on a support.
    if (object != except_.rigidBody.get() && !object->isStaticOrKinematicObject() &&
        !object->isActive()) {
      object->activate(true);
    }
    return true;
  }

 private:
  const Body& except_;
};

class SphereQuery final : public btBroadphaseAabbCallback {
 public:
  SphereQuery(const Impl& impl, btVector3 centre, float radius, uint32_t layerMask,
              bool includeTriggers, std::span<PhysicsBodyId> out)
      : impl_(impl),
        centre_(centre),
        radius_(radius),
        layerMask_(layerMask),
        includeTriggers_(includeTriggers),
        out_(out) {}

  // Bullet walks the whole tree whatever this returns; a full buffer just stops taking ids.
  bool process(const btBroadphaseProxy* proxy) override {
    if (count_ >= out_.size()) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Body* b = impl_.BodyOf(object);
    if (!b || !PassesMask(*b, layerMask_, includeTriggers_)) return true;
    // The broadphase only compared bounding boxes, so this exact test drops bodies near a corner
    // of the query's box but outside the sphere. A distance equal to the radius counts as
    // touching.
    if (ShapeDistance(*b, centre_) > radius_) return true;
    // The user index is the body's slot, set in Create; IdAt turns it into an id.
    out_[count_++] = impl_.IdAt(object->getUserIndex());
    return true;
  }
  int count() const { return int(count_); }

 private:
  const Impl& impl_;
  btVector3 centre_;
  float radius_;
  uint32_t layerMask_;
  bool includeTriggers_;
  std::span<PhysicsBodyId> out_;
  size_t count_ = 0;
};

class RayQuery final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  RayQuery(const Impl& impl, const btVector3& from, const btVector3& to, uint32_t layerMask,
           bool includeTriggers)
      : ClosestRayResultCallback(from, to),
        impl_(impl),
        layerMask_(layerMask),
        includeTriggers_(includeTriggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Runs before any exact test, so bodies that are filtered out can neither be hit nor hide what
    // lies behind them.
    const Body* b = impl_.BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!b || !PassesMask(*b, layerMask_, includeTriggers_)) return false;
    // As in Unity, a ray does not see a collider it starts inside.
    return ShapeDistance(*b, m_rayFromWorld) > 0;
  }

 private:
  const Impl& impl_;
  uint32_t layerMask_;
  bool includeTriggers_;
};

// The ray's pass over the broadphase, as btCollisionWorld::rayTest makes it, with one difference:
// a box hit on the flat of a face is solved exactly here (a slab test) instead of by Bullet's
// iterative ray-against-convex cast, which costs far more and lands up to a hundredth of a unit
// off the face. Rounded edges and corners (the margin) and every other shape still go to Bullet.
class RayPass final : public btBroadphaseRayCallback {
 public:
  RayPass(const btVector3& from, const btVector3& to, RayQuery& query)
      : from_(from), to_(to), query_(query) {
    fromTrans_.setIdentity();
    fromTrans_.setOrigin(from);
    toTrans_.setIdentity();
    toTrans_.setOrigin(to);
    // Kept at unit length, so the distances in FaceHit are world units. Raycast rejects zero
    // directions before it builds a pass, which keeps normalize and the division by length_ valid.
    dir_ = to - from;
    length_ = dir_.length();
    dir_.normalize();
    for (int i = 0; i < 3; ++i) {
      // An axis the ray does not move along gets a huge finite inverse instead of a division by
      // zero. The signs tell the broadphase which side of a bounding box the ray meets first.
      m_rayDirectionInverse[i] = dir_[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir_[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The ray's length, since dir_ is a unit vector; the broadphase does not look beyond it.
    m_lambda_max = dir_.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // A fraction of 0 is a hit at the very start, and nothing can be nearer.
    if (query_.m_closestHitFraction == btScalar(0)) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!query_.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE ||
        !FaceHit(*object, static_cast<const btBoxShape&>(*shape))) {
      // Bullet reports through the same query object, so its hits and those of FaceHit compete for
      // one closest fraction.
      btCollisionWorld::rayTestSingle(fromTrans_, toTrans_, object, shape,
                                      object->getWorldTransform(), query_);
    }
    return true;
  }

 private:
  // True when the answer for this box is known: no hit at all, or a hit on the flat of a face
  // (recorded when nearer than the best so far). False sends the box to Bullet.
  bool FaceHit(const btCollisionObject& object, const btBoxShape& box) {
    const btTransform& pose = object.getWorldTransform();
    // The ray is brought into the box's own space, where the faces are aligned with the axes.
    // Rotation keeps lengths, so a distance found here also holds in the world.
    const btVector3 origin = pose.invXform(from_);
    const btVector3 dir = pose.getBasis().transpose() * dir_;
    const btVector3 half = box.getHalfExtentsWithMargin();
    // Entry and exit distances, narrowed axis by axis. For a box of half size 0.5 at the origin
    // and a ray from (-3, 0, 0) along +x with length 10, x gives 2.5 and 3.5, so the box is
    // entered at 2.5 through the x face.
    btScalar nearest = 0;
    btScalar farthest = length_;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(dir[i]) < btScalar(1e-12)) {
        if (std::fabs(origin[i]) > half[i]) return true;  // parallel to the slab, outside it
        // Between the two faces all the way along, so this axis sets no limit.
        continue;
      }
      btScalar t1 = (-half[i] - origin[i]) / dir[i];
      btScalar t2 = (half[i] - origin[i]) / dir[i];
      if (t1 > t2) std::swap(t1, t2);
      // The axis with the latest entry is the face that is hit. It stays -1 when no entry lies
      // ahead of the start.
      if (t1 > nearest) {
        nearest = t1;
        axis = i;
      }
      farthest = std::min(farthest, t2);
      if (nearest > farthest) return true;  // the ray passes the box by, or ends before it
    }
    if (axis < 0) return false;  // starts inside the box's bounds: Bullet decides
    const btVector3 local = origin + dir * nearest;
    const btVector3 inner = box.getHalfExtentsWithoutMargin();
    for (int i = 0; i < 3; ++i) {
      // With half size 0.5 and margin 0.04 the flat part ends at 0.46: a hit at 0.3 is settled
      // here, one at 0.48 goes to Bullet.
      if (i != axis && std::fabs(local[i]) > inner[i]) return false;  // on a rounded edge
    }
    // A fraction of the whole ray, as Bullet counts it: 2.5 of 10 is 0.25. Raycast multiplies it
    // by the distance again.
    const btScalar fraction = nearest / length_;
    // The box is hit, but something nearer is already recorded. True still tells process that
    // Bullet has nothing left to do.
    if (!(fraction < query_.m_closestHitFraction)) return true;
    btVector3 normal(0, 0, 0);
    // Points out of the face that was entered: x = -0.5 gives (-1, 0, 0), which is then rotated
    // into the world.
    normal[axis] = local[axis] > 0 ? 1 : -1;
    query_.m_closestHitFraction = fraction;
    query_.m_collisionObject = &object;
    query_.m_hitNormalWorld = pose.getBasis() * normal;
    query_.m_hitPointWorld = from_ + dir_ * nearest;
    return true;
  }

  btVector3 from_;
  btVector3 to_;
  btVector3 dir_;
  btScalar length_ = 0;
  btTransform fromTrans_;
  btTransform toTrans_;
  RayQuery& query_;
};

}  // namespace

// Distance from a point to the shape's surface. Spheres and capsules give negative values inside,
// while a box gives 0 everywhere inside, so callers may test the sign against 0 but must not read
// a depth from it.
float ShapeDistance(const Body& b, const btVector3& point) {
  // The Bullet body sits at the shape's centre, not at the pose callers set, so shapeDef.center
  // needs no handling here.
  btVector3 local = b.rigidBody->getWorldTransform().invXform(point);
  const PhysicsShape& s = b.shapeDef;
  switch (s.type) {
    case ShapeType::Sphere:
      return local.length() - s.radius;
    case ShapeType::Capsule: {
      // Half the straight part. For radius 0.5 and height 2 it is 0.5, so the local point (2, 0.2,
      // 0) is measured from (0, 0.2, 0) and lies 1.5 away.
      float half = std::max(0.0f, s.height * 0.5f - s.radius);
      btVector3 axisPoint(0, std::clamp(float(local.y()), -half, half), 0);
      return (local - axisPoint).length() - s.radius;
    }
    case ShapeType::Box:
    default: {
      btVector3 clamped(std::clamp(float(local.x()), -s.halfExtents.x, s.halfExtents.x),
                        std::clamp(float(local.y()), -s.halfExtents.y, s.halfExtents.y),
                        std::clamp(float(local.z()), -s.halfExtents.z, s.halfExtents.z));
      return (local - clamped).length();
    }
  }
}

std::string DescribeId(uint32_t index, uint32_t generation) {
  return "(index " + std::to_string(index) + ", generation " + std::to_string(generation) + ")";
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Impl
// ---------------------------------------------------------------------------------------------

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
  const Body* a = impl_.BodyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const Body* b = impl_.BodyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  // Objects that have no Body here pair with nothing.
  if (!a || !b || !impl_.LayersCollide(a->layer, b->layer)) return false;
  // Two triggers do not notice each other.
  if (a->isTrigger && b->isTrigger) return false;
  if (a->isTrigger || b->isTrigger)
    return a->kind != BodyKind::Static || b->kind != BodyKind::Static;
  // Solid bodies need a dynamic one between them, so a kinematic body against a static or another
  // kinematic one yields no contact and no event.
  return a->kind == BodyKind::Dynamic || b->kind == BodyKind::Dynamic;
}

Impl::Impl(const PhysicsWorldSettings& s) : settings(s) {
  // Written as a negated comparison so that NaN is caught too.
  if (!(settings.fixedStep > 0) || !std::isfinite(settings.fixedStep)) {
    LogWarning("PhysicsWorld: fixed step must be positive; using 1/60 s");
    settings.fixedStep = 1.0f / 60.0f;
  }
  // At least one substep; Step uses this as the upper end of a clamp whose lower end is 1.
  settings.maxSubSteps = std::max(1, settings.maxSubSteps);
  if (!Finite(settings.gravity)) settings.gravity = {0, -9.81f, 0};
  world.setGravity(ToBt(settings.gravity));
  // Static bodies only move through PlaceAt, which refreshes their bounds itself.
  world.setForceUpdateAllAabbs(false);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  std::fill(std::begin(layerMasks), std::end(layerMasks), 0xffffffffu);
  // Slot 0 stays empty, so an id with index 0 matches no body.
  slots.emplace_back();  // the null body
}

Impl::~Impl() {
  for (Slot& slot : slots) {
    // The Bullet world holds bare pointers to the bodies, so they are taken out before the slots
    // free them.
    if (slot.body && slot.body->inWorld) world.removeRigidBody(slot.body->rigidBody.get());
  }
}

Body* Impl::Find(PhysicsBodyId id) const {
  if (id.index == 0 || id.index >= slots.size()) return nullptr;
  const Slot& slot = slots[id.index];
  // The generation tells a slot's present body from earlier ones, so an old id finds nothing once
  // the slot has been reused.
  return slot.generation == id.generation ? slot.body.get() : nullptr;
}

// Find with a warning that names the public call. Callers must still test for null; most getters
// then return a neutral value.
Body* Impl::Get(PhysicsBodyId id, const char* call) const {
  Body* b = Find(id);
  if (!b) {
    LogWarning(std::string("PhysicsWorld::") + call + ": no body " +
               DescribeId(id.index, id.generation) + "; ignored");
  }
  return b;
}

PhysicsBodyId Impl::Create(const PhysicsBodyDef& def) {
  uint32_t index;
  // Slots freed since the last completed step are not in this list yet; see Step.
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = uint32_t(slots.size());
    slots.emplace_back();
  }
  auto body = std::make_unique<Body>();
  Body& b = *body;
  b.shapeDef = CheckedShape(def.shape);
  b.kind = def.kind;
  b.layer = CheckedLayer(def.layer);
  b.enabled = def.enabled;
  b.isTrigger = def.isTrigger;
  b.userData = def.userData;
  b.mass = def.mass;
  // Mass must be positive even for static and kinematic bodies, since the stored value applies
  // once the body turns dynamic.
  if (!(b.mass > 0) || !std::isfinite(b.mass)) {
    LogWarning("PhysicsWorld::CreateBody: mass " + std::to_string(def.mass) +
               " is not positive; using 1");
    b.mass = 1.0f;
  }
  b.useGravity = def.useGravity;
  b.drag = def.drag;
  b.angularDrag = def.angularDrag;
  b.freezeRotation = def.freezeRotation;
  b.shape = MakeShape(b.shapeDef);

  Vec3 position = def.position;
  Quat rotation = def.rotation.Normalized();
  if (!Finite(position) || !Finite(def.rotation)) {
    LogWarning("PhysicsWorld::CreateBody: pose is not finite; using the origin");
    position = {};
    rotation = Quat::Identity();
  }
  // Starts massless and without a motion state; Configure sets the real mass and flags below. With
  // no motion state the body's world transform is the one source of its pose.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.shape.get());
  info.m_startWorldTransform =
      btTransform(ToBt(rotation), ToBt(position + rotation * b.shapeDef.center));
  info.m_friction = kFriction;
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  b.rigidBody = std::make_unique<btRigidBody>(info);
  b.rigidBody->setUserIndex(int(index));

  // Stored before AddToWorld, since the broadphase may ask PairFilter about the new object, and
  // PairFilter has to find its Body.
  slots[index].body = std::move(body);
  ++bodyCount;
  Configure(b);
  AddToWorld(b);
  return {index, slots[index].generation};
}

void Impl::Destroy(uint32_t index) {
  Slot& slot = slots[index];
  // Must precede the reset: the world still points at the rigid body, and its bounds are needed to
  // wake the neighbours.
  RemoveFromWorld(*slot.body);
  slot.body.reset();
  // Ids given out for this slot stop matching from here on. Generation 0 is skipped when the
  // counter wraps.
  if (++slot.generation == 0) slot.generation = 1;
  // Held back from reuse until the next completed Step. Pairs are known by slot index, so a new
  // body in this slot could otherwise pass for the old one, turning an exit and an enter into a
  // stay.
  retiringSlots.push_back(index);
  --bodyCount;
}

void Impl::Configure(Body& b) {
  btRigidBody& rb = *b.rigidBody;
  // The three flags are cleared and derived again, so the result depends on the Body's fields and
  // not on what it was before.
  int flags = rb.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Contacts with a trigger are still found and reported but push nothing.
  if (b.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  rb.setCollisionFlags(flags);
  if (b.kind != BodyKind::Dynamic) {
    rb.setMassProps(0, btVector3(0, 0, 0));  // marks it static
    if (b.kind == BodyKind::Kinematic) {
      // Kinematic, not static, so Bullet derives its velocity from how it was moved.
      rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // A body that was moving when it stopped being dynamic must not keep its old speed.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  }
  ApplyDynamics(b);
}

void Impl::ApplyDynamics(Body& b) {
  btRigidBody& rb = *b.rigidBody;
  if (b.kind == BodyKind::Dynamic) {
    btVector3 inertia(0, 0, 0);
    // Inertia depends on shape and mass, so SetShape and SetMass both have to come through here.
    b.shape->calculateLocalInertia(b.mass, inertia);
    rb.setMassProps(b.mass, inertia);
    rb.updateInertiaTensor();
  }
  bool gravity = b.kind == BodyKind::Dynamic && b.useGravity;
  // When a body joins, Bullet gives it the world's gravity unless this flag is set, so without the
  // flag AddToWorld would undo the zero gravity set below.
  rb.setFlags(gravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                      : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb.setGravity(gravity ? world.getGravity() : btVector3(0, 0, 0));
  rb.setDamping(DragToDamping(b.drag), DragToDamping(b.angularDrag));
  float angular = b.freezeRotation ? 0.0f : 1.0f;
  // A factor of 0 stops contacts and torques from turning the body; the spin it already has is
  // cleared separately below.
  rb.setAngularFactor(btVector3(angular, angular, angular));
  if (b.freezeRotation) rb.setAngularVelocity(btVector3(0, 0, 0));
}

void Impl::AddToWorld(Body& b) {
  // Calling this for a disabled or already present body does nothing, so Rebuild can call it
  // without checking.
  if (b.inWorld || !b.enabled) return;
  btRigidBody& rb = *b.rigidBody;
  // Pairs are chosen by PairFilter, so every body takes every group.
  world.addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  if (b.kind == BodyKind::Kinematic) {
    // Kept awake, so Bullet goes on working out its velocity from its moves.
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else if (b.kind == BodyKind::Dynamic) {
    // Forced, because an ordinary change of state does not get past DISABLE_DEACTIVATION, which a
    // formerly kinematic body still carries.
    rb.forceActivationState(ACTIVE_TAG);
    rb.activate(true);
  }
  b.inWorld = true;
  WakeAround(b);
}

void Impl::RemoveFromWorld(Body& b) {
  if (!b.inWorld) return;
  // What rested on it must fall, not sleep in mid-air.
  WakeAround(b);
  world.removeRigidBody(b.rigidBody.get());
  b.inWorld = false;
}

void Impl::Rebuild(Body& b) {
  // Bullet sorts bodies by their flags and filters pairs when they join, so changed flags or
  // layers need a full removal and return. The records of touching pairs live in previousPairs and
  // survive this, so a trigger pair still touching afterwards gets a stay, not an exit and an
  // enter.
  RemoveFromWorld(b);
  Configure(b);
  AddToWorld(b);
}

void Impl::WakeAround(const Body& b) {
  // Outside the world the body supports nothing, and its bounds may be out of date.
  if (!b.inWorld) return;
  btVector3 lo, hi;
  b.rigidBody->getAabb(lo, hi);
  // Neighbours that rest against the body may have a small gap to it, so the box is widened by
  // 0.05 on each side.
  btVector3 pad(0.05f, 0.05f, 0.05f);
  WakeCallback wake(b);
  broadphase.aabbTest(lo - pad, hi + pad, wake);
}

void Impl::PlaceAt(Body& b, Vec3 position, Quat rotation, bool teleport) {
  rotation = rotation.Normalized();
  // Callers that sync every collider every frame cost nothing for the ones that did not move,
  // and resting bodies are not woken by their own pose read back.
  if (SamePose(PoseOf(b), position, rotation)) return;
  // Bullet needs the shape's centre: position (3, 0, 0) with centre (0, 1, 0) and no rotation puts
  // the body at (3, 1, 0). PoseOf takes the same offset off again.
  btTransform t(ToBt(rotation), ToBt(position + rotation * b.shapeDef.center));
  btRigidBody& rb = *b.rigidBody;
  if (b.kind != BodyKind::Dynamic) WakeAround(b);  // the old place
  if (b.kind == BodyKind::Dynamic) {
    // Also moves the interpolation pose, so the jump is not read as motion. The body keeps its
    // velocity.
    rb.setCenterOfMassTransform(t);
  } else {
    rb.setWorldTransform(t);
    // A kinematic move leaves the interpolation pose behind so the next Step sees a velocity.
    if (teleport || b.kind == BodyKind::Static) rb.setInterpolationWorldTransform(t);
  }
  // A body outside the world has no bounds to refresh; AddToWorld makes them when it joins.
  if (!b.inWorld) return;
  // Needed because the constructor turned off the refresh of all bounds on each step, and queries
  // before the next step rely on them.
  world.updateSingleAabb(&rb);
  if (b.kind == BodyKind::Dynamic) {
    rb.activate(true);
  } else {
    WakeAround(b);  // the new place
  }
}

PhysicsPose Impl::PoseOf(const Body& b) const {
  const btTransform& t = b.rigidBody->getWorldTransform();
  Quat rotation = FromBt(t.getRotation());
  return {FromBt(t.getOrigin()) - rotation * b.shapeDef.center, rotation};
}

// Records the pairs touching after one substep. A pair may be recorded once per substep, or more
// if it has several manifolds; BuildEvents reduces them to one.
void Impl::GatherPairs(int substep) {
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int contacts = m->getNumContacts();
    if (contacts == 0) continue;
    int i0 = m->getBody0()->getUserIndex();
    int i1 = m->getBody1()->getUserIndex();
    const Body* b0 = BodyAt(i0);
    const Body* b1 = BodyAt(i1);
    if (!b0 || !b1) continue;
    bool trigger = b0->isTrigger || b1->isTrigger;

    int deepest = 0;
    for (int c = 1; c < contacts; ++c) {
      // Distance is negative when shapes overlap, so the smallest value is the deepest contact.
      if (m->getContactPoint(c).getDistance() < m->getContactPoint(deepest).getDistance()) {
        deepest = c;
      }
    }
    const btManifoldPoint& point = m->getContactPoint(deepest);
    // Ordered by slot index, so a pair gets the same key whichever body Bullet lists first.
    bool zeroIsLo = i0 < i1;
    uint32_t lo = uint32_t(zeroIsLo ? i0 : i1);
    uint32_t hi = uint32_t(zeroIsLo ? i1 : i0);
    uint64_t key = PairKey(lo, hi, trigger);
    if (point.getDistance() > kTouchSlop) {
      // A gap of 0.01 is too wide for a new pair but keeps one that touched in the last step. The
      // search needs previousPairs sorted by key, which holds because BuildEvents sorts the list
      // before Step swaps it in.
      auto it = std::lower_bound(previousPairs.begin(), previousPairs.end(), key, KeyLess);
      if (it == previousPairs.end() || it->key != key) continue;
    }

    PairRecord r;
    r.key = key;
    r.substep = substep;
    r.lo = IdAt(int(lo));
    r.hi = IdAt(int(hi));
    const Body& bodyLo = zeroIsLo ? *b0 : *b1;
    const Body& bodyHi = zeroIsLo ? *b1 : *b0;
    // User data and ids are copied, so an exit can still be reported after one of the bodies has
    // been destroyed.
    r.userLo = bodyLo.userData;
    r.userHi = bodyHi.userData;
    r.trigger = trigger;
    r.loIsTrigger = bodyLo.isTrigger;
    // Halfway between the two surfaces, as they may overlap or stand slightly apart.
    r.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
    // Bullet's normal lies on body 1 and points toward body 0.
    Vec3 normal = FromBt(point.m_normalWorldOnB);
    // Stored pointing toward lo, which becomes `a` of the collision event.
    r.normal = zeroIsLo ? normal : -normal;
    currentPairs.push_back(r);
  }
}

void Impl::BuildEvents() {
  // The substep breaks ties, so the first record of each key is the earliest one, and that is the
  // one kept below.
  std::sort(currentPairs.begin(), currentPairs.end(), [](const PairRecord& a, const PairRecord& b) {
    return a.key != b.key ? a.key < b.key : a.substep < b.substep;
  });
  // Keeps each pair's first substep: that is where a collision began.
  currentPairs.erase(
      std::unique(currentPairs.begin(), currentPairs.end(),
                  [](const PairRecord& a, const PairRecord& b) { return a.key == b.key; }),
      currentPairs.end());

  auto triggerEvent = [](TriggerPhase phase, const PairRecord& r) {
    TriggerEvent e;
    e.phase = phase;
    e.trigger = r.loIsTrigger ? r.lo : r.hi;
    e.other = r.loIsTrigger ? r.hi : r.lo;
    e.triggerUserData = r.loIsTrigger ? r.userLo : r.userHi;
    e.otherUserData = r.loIsTrigger ? r.userHi : r.userLo;
    return e;
  };
  // Exits go straight to triggerEvents during the merge, while enters and stays wait here, so that
  // the final order is exits, enters, stays.
  enterScratch.clear();
  stayScratch.clear();
  size_t p = 0, c = 0;
  // Walks two lists sorted by key side by side. With trigger keys 5 and 7 before and 7 and 9 now,
  // 5 is an exit, 7 a stay and 9 an enter.
  while (p < previousPairs.size() || c < currentPairs.size()) {
    bool takePrevious = c == currentPairs.size() ||
                        (p < previousPairs.size() && previousPairs[p].key < currentPairs[c].key);
    bool takeCurrent = p == previousPairs.size() ||
                       (c < currentPairs.size() && currentPairs[c].key < previousPairs[p].key);
    if (takePrevious) {
      const PairRecord& r = previousPairs[p++];
      // Solid pairs that part produce no event, and neither do solid pairs that go on touching.
      if (r.trigger) triggerEvents.push_back(triggerEvent(TriggerPhase::Exit, r));
    } else if (takeCurrent) {
      const PairRecord& r = currentPairs[c++];
      if (r.trigger) {
        enterScratch.push_back(triggerEvent(TriggerPhase::Enter, r));
      } else {
        CollisionEvent e;
        e.a = r.lo;
        e.b = r.hi;
        e.userDataA = r.userLo;
        e.userDataB = r.userHi;
        e.point = r.point;
        e.normal = r.normal;
        collisionEvents.push_back(e);
      }
    } else {
      const PairRecord& r = currentPairs[c++];
      // The same key is in both lists, so both positions advance.
      ++p;
      if (r.trigger) stayScratch.push_back(triggerEvent(TriggerPhase::Stay, r));
    }
  }
  triggerEvents.insert(triggerEvents.end(), enterScratch.begin(), enterScratch.end());
  triggerEvents.insert(triggerEvents.end(), stayScratch.begin(), stayScratch.end());
}

}  // namespace physics_detail

// ---------------------------------------------------------------------------------------------
// [SECTION] PhysicsWorld
// ---------------------------------------------------------------------------------------------

using physics_detail::Finite;
using physics_detail::Impl;

PhysicsWorld::PhysicsWorld(const PhysicsWorldSettings& settings)
    : impl_(std::make_unique<Impl>(settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsBodyId PhysicsWorld::CreateBody(const PhysicsBodyDef& def) {
  return impl_->Create(def);
}

void PhysicsWorld::DestroyBody(PhysicsBodyId id) {
  Body* b = impl_->Get(id, "DestroyBody");
  if (!b) return;
  // The capsule belongs to a character, and freeing it alone would leave the character without its
  // body.
  if (b->character) {
    LogWarning("PhysicsWorld::DestroyBody: body " +
               physics_detail::DescribeId(id.index, id.generation) +
               " is a character's; use DestroyCharacter");
    return;
  }
  impl_->Destroy(id.index);
}

bool PhysicsWorld::IsAlive(PhysicsBodyId id) const {
  return impl_->Find(id) != nullptr;
}

int PhysicsWorld::BodyCount() const {
  return impl_->bodyCount;
}

PhysicsPose PhysicsWorld::GetPose(PhysicsBodyId id) const {
  Body* b = impl_->Get(id, "GetPose");
  return b ? impl_->PoseOf(*b) : PhysicsPose{};
}

void PhysicsWorld::SetPose(PhysicsBodyId id, Vec3 position, Quat rotation) {
  Body* b = impl_->Get(id, "SetPose");
  if (!b) return;
  if (!Finite(position) || !Finite(rotation)) {
    LogWarning("PhysicsWorld::SetPose: pose is not finite; ignored");
    return;
  }
  if (b->character) rotation = Quat::Identity();  // character capsules stay upright
  // As a teleport, a kinematic body gains no velocity from the jump and pushes nothing on the way.
  impl_->PlaceAt(*b, position, rotation, true);
}

void PhysicsWorld::MoveKinematic(PhysicsBodyId id, Vec3 position, Quat rotation) {
  Body* b = impl_->Get(id, "MoveKinematic");
  if (!b) return;
  if (!Finite(position) || !Finite(rotation)) {
    LogWarning("PhysicsWorld::MoveKinematic: pose is not finite; ignored");
    return;
  }
  if (b->character) rotation = Quat::Identity();
  // Kinematic bodies keep their old interpolation pose and so push what they meet; for the other
  // kinds this is the same as SetPose.
  impl_->PlaceAt(*b, position, rotation, b->kind != BodyKind::Kinematic);
}

PhysicsShape PhysicsWorld::GetShape(PhysicsBodyId id) const {
  Body* b = impl_->Get(id, "GetShape");
  return b ? b->shapeDef : PhysicsShape{};
}

void PhysicsWorld::SetShape(PhysicsBodyId id, const PhysicsShape& shape) {
  Body* b = impl_->Get(id, "SetShape");
  if (!b) return;
  if (b->character && shape.type != ShapeType::Capsule) {
    LogWarning("PhysicsWorld::SetShape: a character's shape stays a capsule; ignored");
    return;
  }
  PhysicsShape checked = physics_detail::CheckedShape(shape);
  // Compares the corrected shape, so a bad size that was already replaced does not cause a rebuild
  // each time it is sent.
  if (checked == b->shapeDef) return;
  // Taken while shapeDef still holds the old centre, since PoseOf subtracts it. Read later, the
  // pose would be off by the difference between the centres.
  PhysicsPose pose = impl_->PoseOf(*b);
  bool wasInWorld = b->inWorld;
  impl_->RemoveFromWorld(*b);
  b->shapeDef = checked;
  auto newShape = physics_detail::MakeShape(b->shapeDef);
  // The rigid body is switched to the new shape before the old one is freed by the next line, so
  // it does not point at freed memory.
  b->rigidBody->setCollisionShape(newShape.get());
  b->shape = std::move(newShape);
  // Moves the Bullet body if the centre changed, while it is outside the world. Configure then
  // works out the inertia for the new shape.
  impl_->PlaceAt(*b, pose.position, pose.rotation, true);
  impl_->Configure(*b);
  if (wasInWorld) impl_->AddToWorld(*b);
}

BodyKind PhysicsWorld::GetKind(PhysicsBodyId id) const {
  Body* b = impl_->Get(id, "GetKind");
  return b ? b->kind : BodyKind::Static;
}

void PhysicsWorld::SetKind(PhysicsBodyId id, BodyKind kind) {
  Body* b = impl_->Get(id, "SetKind");
  if (!b || b->kind == kind) return;
  if (b->character) {
    LogWarning("PhysicsWorld::SetKind: a character's capsule stays kinematic; ignored");
    return;
  }
  // Taken out while its flags still match the old kind. The removal inside Rebuild then finds
  // nothing to do.
  impl_->RemoveFromWorld(*b);
  b->kind = kind;
  // Leaving the interpolation pose where it is would read as a jump to the solver.
  b->rigidBody->setInterpolationWorldTransform(b->rigidBody->getWorldTransform());
  impl_->Rebuild(*b);
}

bool PhysicsWorld::IsEnabled(PhysicsBodyId id) const {
  Body* b = impl_->Get(id, "IsEnabled");
  return b && b->enabled;
}

void PhysicsWorld::SetEnabled(PhysicsBodyId id, bool enabled) {
  Body* b = impl_->Get(id, "SetEnabled");
  if (!b || b->enabled == enabled) return;
  // Set before AddToWorld, which refuses disabled bodies. Disabling keeps the body and its
  // settings; its trigger exits follow with the next completed step, when its contacts are
  // missing.
  b->enabled = enabled;
  if (enabled) {
    impl_->AddToWorld(*b);
  } else {
    impl_->RemoveFromWorld(*b);
  }
}

bool PhysicsWorld::IsTrigger(PhysicsBodyId id) const {
  Body* b = impl_->Get(id, "IsTrigger");
  return b && b->isTrigger;
}

void PhysicsWorld::SetTrigger(PhysicsBodyId id, bool isTrigger) {
  Body* b = impl_->Get(id, "SetTrigger");
  if (!b || b->isTrigger == isTrigger) return;
  if (b->character) {
    LogWarning("PhysicsWorld::SetTrigger: a character's capsule stays solid; ignored");
    return;
  }
  b->isTrigger = isTrigger;
  // The pair's key contains the trigger flag, so a pair still touching after the change begins
  // anew under the other sort of event.
  impl_->Rebuild(*b);
}

int PhysicsWorld::GetLayer(PhysicsBodyId id) const {
  Body* b = impl_->Get(id, "GetLayer");
  return b ? b->layer : 0;
}

void PhysicsWorld::SetLayer(PhysicsBodyId id, int layer) {
  Body* b = impl_->Get(id, "SetLayer");
  if (!b) return;
  layer = physics_detail::CheckedLayer(layer);
  if (b->layer == layer) return;
  b->layer = layer;
  impl_->Rebuild(*b);
}

uint64_t PhysicsWorld::GetUserData(PhysicsBodyId id) const {
  Body* b = impl_->Get(id, "GetUserData");
  return b ? b->userData : 0;
}

void PhysicsWorld::SetUserData(PhysicsBodyId id, uint64_t userData) {
  if (Body* b = impl_->Get(id, "SetUserData")) b->userData = userData;
}

float PhysicsWorld::GetMass(PhysicsBodyId id) const {
  Body* b = impl_->Get(id, "GetMass");
  return b ? b->mass : 0.0f;
}

void PhysicsWorld::SetMass(PhysicsBodyId id, float mass) {
  Body* b = impl_->Get(id, "SetMass");
  if (!b) return;
  // Unlike Create, which falls back to 1, a bad mass here leaves the old one in place.
  if (!(mass > 0) || !std::isfinite(mass)) {
    LogWarning("PhysicsWorld::SetMass: mass " + std::to_string(mass) + " is not positive; ignored");
    return;
  }
  if (b->mass == mass) return;
  b->mass = mass;
  impl_->ApplyDynamics(*b);
}

bool PhysicsWorld::GetUseGravity(PhysicsBodyId id) const {
  Body* b = impl_->Get(id, "GetUseGravity");
  return b && b->useGravity;
}

void PhysicsWorld::SetUseGravity(PhysicsBodyId id, bool useGravity) {
  Body* b = impl_->Get(id, "SetUseGravity");
  if (!b || b->useGravity == useGravity) return;
  b->useGravity = useGravity;
  impl_->ApplyDynamics(*b);
  // A sleeping body would not notice that gravity has come or gone.
  if (b->inWorld && b->kind == BodyKind::Dynamic) b->rigidBody->activate(true);
}

void PhysicsWorld::SetDrag(PhysicsBodyId id, float drag, float angularDrag) {
  Body* b = impl_->Get(id, "SetDrag");
  if (!b) return;
  // Non-finite values are replaced before the comparison; a NaN differs from itself and would
  // apply the settings on each call.
  drag = std::isfinite(drag) ? drag : 0.0f;
  angularDrag = std::isfinite(angularDrag) ? angularDrag : 0.05f;
  if (b->drag == drag && b->angularDrag == angularDrag) return;
  b->drag = drag;
  b->angularDrag = angularDrag;
  impl_->ApplyDynamics(*b);
}

void PhysicsWorld::SetFreezeRotation(PhysicsBodyId id, bool freeze) {
  Body* b = impl_->Get(id, "SetFreezeRotation");
  if (!b || b->freezeRotation == freeze) return;
  b->freezeRotation = freeze;
  impl_->ApplyDynamics(*b);
}

Vec3 PhysicsWorld::GetVelocity(PhysicsBodyId id) const {
  Body* b = impl_->Get(id, "GetVelocity");
  return b ? FromBt(b->rigidBody->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::SetVelocity(PhysicsBodyId id, Vec3 velocity) {
  Body* b = impl_->Get(id, "SetVelocity");
  // Bodies that are not dynamic take their motion from being placed, so a velocity set on them is
  // ignored.
  if (!b || b->kind != BodyKind::Dynamic || !Finite(velocity)) return;
  b->rigidBody->setLinearVelocity(ToBt(velocity));
  if (b->inWorld) b->rigidBody->activate(true);
}

Vec3 PhysicsWorld::GetAngularVelocity(PhysicsBodyId id) const {
  Body* b = impl_->Get(id, "GetAngularVelocity");
  return b ? FromBt(b->rigidBody->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::SetAngularVelocity(PhysicsBodyId id, Vec3 angularVelocity) {
  Body* b = impl_->Get(id, "SetAngularVelocity");
  if (!b || b->kind != BodyKind::Dynamic || !Finite(angularVelocity)) return;
  // Multiplied by the angular factor, so a body with frozen rotation stays still.
  b->rigidBody->setAngularVelocity(ToBt(angularVelocity) * b->rigidBody->getAngularFactor());
  if (b->inWorld) b->rigidBody->activate(true);
}

void PhysicsWorld::AddForce(PhysicsBodyId id, Vec3 force, ForceMode mode) {
  Body* b = impl_->Get(id, "AddForce");
  // Unity ignores forces on kinematic bodies; so do disabled ones here.
  if (!b || b->kind != BodyKind::Dynamic || !b->inWorld || !Finite(force)) return;
  btRigidBody& rb = *b->rigidBody;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Multiplied by the mass, which Bullet divides out again, so the acceleration is the same
      // for light and heavy bodies.
      rb.applyCentralForce(f * b->mass);
      break;
    case ForceMode::Impulse:
      rb.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Changes the velocity at once, without regard to mass; Force and Acceleration take effect
      // over the next step.
      rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor());
      break;
  }
  rb.activate(true);
}

void PhysicsWorld::AddTorque(PhysicsBodyId id, Vec3 torque, ForceMode mode) {
  Body* b = impl_->Get(id, "AddTorque");
  if (!b || b->kind != BodyKind::Dynamic || !b->inWorld || !Finite(torque)) return;
  btRigidBody& rb = *b->rigidBody;
  btVector3 t = ToBt(torque);
  // Turns a wanted angular acceleration into a torque by multiplying with the inertia, the
  // counterpart of the mass in AddForce.
  auto inertiaTimes = [&rb](const btVector3& v) {
    const btMatrix3x3& inv = rb.getInvInertiaTensorWorld();
    return std::fabs(inv.determinant()) > 1e-12f ? inv.inverse() * v : btVector3(0, 0, 0);
  };
  switch (mode) {
    case ForceMode::Force:
      rb.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      rb.applyTorque(inertiaTimes(t));
      break;
    case ForceMode::Impulse:
      rb.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
      break;
  }
  rb.activate(true);
}

void PhysicsWorld::AddExplosionForce(PhysicsBodyId id, float force, Vec3 centre, float radius,
                                     float upwardsModifier, ForceMode mode) {
  Body* b = impl_->Get(id, "AddExplosionForce");
  if (!b || b->kind != BodyKind::Dynamic || !b->inWorld) return;
  if (!(radius > 0) || !std::isfinite(force) || !Finite(centre) ||
      !std::isfinite(upwardsModifier)) {
    return;
  }
  // Measured to the surface, so a large body is hit as soon as its edge is in range. A centre
  // inside the shape counts as 0 and gets the full force.
  float distance = std::max(0.0f, physics_detail::ShapeDistance(*b, ToBt(centre)));
  if (distance >= radius) return;
  // Lowering the apparent centre tilts the push upward; the falloff still uses the real centre.
  btVector3 from = ToBt(centre - Vec3{0, upwardsModifier, 0});
  btVector3 direction = b->rigidBody->getCenterOfMassPosition() - from;
  // With the body exactly on that point there is no direction to take, so it is pushed straight
  // up.
  direction = direction.length2() > 1e-12f ? direction.normalized() : btVector3(0, 1, 0);
  // Falls off evenly to nothing at the radius: force 100, radius 5 and distance 2 give 60.
  AddForce(id, FromBt(direction * (force * (1.0f - distance / radius))), mode);
}

bool PhysicsWorld::IsSleeping(PhysicsBodyId id) const {
  Body* b = impl_->Get(id, "IsSleeping");
  return b && b->kind == BodyKind::Dynamic && b->inWorld &&
         b->rigidBody->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(PhysicsBodyId id) {
  Body* b = impl_->Get(id, "WakeUp");
  if (b && b->kind == BodyKind::Dynamic && b->inWorld) b->rigidBody->activate(true);
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  layerA = physics_detail::CheckedLayer(layerA);
  layerB = physics_detail::CheckedLayer(layerB);
  if (impl_->LayersCollide(layerA, layerB) == collide) return;
  uint32_t* masks = impl_->layerMasks;
  if (collide) {
    // Both halves are written, so the matrix stays symmetric and the order of the two layers does
    // not matter.
    masks[layerA] |= 1u << layerB;
    masks[layerB] |= 1u << layerA;
  } else {
    masks[layerA] &= ~(1u << layerB);
    masks[layerB] &= ~(1u << layerA);
  }
  // Bullet keeps the pairs it already has: re-adding the affected bodies filters them again.
  for (physics_detail::Slot& slot : impl_->slots) {
    Body* b = slot.body.get();
    if (b && b->inWorld && (b->layer == layerA || b->layer == layerB)) impl_->Rebuild(*b);
  }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
  return impl_->LayersCollide(layerA, layerB);
}

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  // Cleared before the early return, so a step without time reports nothing instead of repeating
  // the last events. previousPairs is untouched, so contacts carry on across a pause.
  w.triggerEvents.clear();
  w.collisionEvents.clear();
  if (!(dt > 0) || !std::isfinite(dt)) return;

  float fixed = w.settings.fixedStep;
  // The small allowance keeps a frame of exactly one fixed step from becoming two.
  int count = std::clamp(int(std::ceil(dt / fixed - 1e-3f)), 1, w.settings.maxSubSteps);
  // With a fixed step of 1/60, a frame of 0.02 s becomes two substeps of 0.01 s. A frame too long
  // for maxSubSteps runs substeps of at most the fixed step, and the rest of its time is dropped.
  float substep = std::min(dt / float(count), fixed);

  w.currentPairs.clear();
  // Gathered after each substep, so a touch that begins and ends within one frame is still
  // reported.
  w.world.Advance(substep, count, [&w](int i) { w.GatherPairs(i); });
  // Bounds as of the final poses, for the queries made before the next Step.
  w.world.updateAabbs();
  w.BuildEvents();
  // This step's sorted list becomes the reference for the next; swapping keeps the memory of both.
  std::swap(w.previousPairs, w.currentPairs);

  // Pairs of the bodies destroyed before this step have now had their exits, so their slots can be
  // reused without confusion.
  w.freeSlots.insert(w.freeSlots.end(), w.retiringSlots.begin(), w.retiringSlots.end());
  w.retiringSlots.clear();
}

const std::vector<TriggerEvent>& PhysicsWorld::TriggerEvents() const {
  return impl_->triggerEvents;
}

const std::vector<CollisionEvent>& PhysicsWorld::CollisionEvents() const {
  return impl_->collisionEvents;
}

Vec3 PhysicsWorld::Gravity() const {
  return FromBt(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
  if (!Finite(gravity)) return;
  impl_->world.setGravity(ToBt(gravity));
  for (physics_detail::Slot& slot : impl_->slots) {
    Body* b = slot.body.get();
    if (!b) continue;
    // Each body holds its own copy of gravity, so it has to be passed on, and to disabled bodies
    // as well.
    impl_->ApplyDynamics(*b);
    if (b->inWorld && b->kind == BodyKind::Dynamic) b->rigidBody->activate(true);
  }
}

int PhysicsWorld::OverlapSphere(Vec3 centre, float radius, uint32_t layerMask, bool includeTriggers,
                                std::span<PhysicsBodyId> out) const {
  if (out.empty() || !Finite(centre) || !std::isfinite(radius)) return 0;
  // A negative radius acts as 0, which still finds shapes that contain the point.
  radius = std::max(0.0f, radius);
  btVector3 c = ToBt(centre);
  btVector3 extent(radius, radius, radius);
  physics_detail::SphereQuery query(*impl_, c, radius, layerMask, includeTriggers, out);
  impl_->broadphase.aabbTest(c - extent, c + extent, query);
  return query.count();
}

bool PhysicsWorld::CheckSphere(Vec3 centre, float radius, uint32_t layerMask,
                               bool includeTriggers) const {
  // Room for one id is enough, since the query takes no more once its buffer is full.
  PhysicsBodyId first;
  return OverlapSphere(centre, radius, layerMask, includeTriggers, std::span(&first, 1)) > 0;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                           bool includeTriggers, RaycastHit* hit) const {
  constexpr float kFarthest = 1e5f;  // Unity's "infinity", kept finite for Bullet's maths
  Vec3 dir = direction.Normalized();
  // The comparison also rejects a NaN distance, and a zero direction gives no ray to follow.
  if (!Finite(origin) || !Finite(dir) || dir.SqrMagnitude() == 0 || !(maxDistance > 0)) {
    return false;
  }
  float distance = std::min(maxDistance, kFarthest);
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + dir * distance);
  physics_detail::RayQuery query(*impl_, from, to, layerMask, includeTriggers);
  physics_detail::RayPass pass(from, to, query);
  impl_->broadphase.rayTest(from, to, pass);
  if (!query.hasHit()) return false;
  if (hit) {
    int index = query.m_collisionObject->getUserIndex();
    hit->body = impl_->IdAt(index);
    hit->userData = impl_->BodyAt(index)->userData;
    hit->point = FromBt(query.m_hitPointWorld);
    hit->normal = FromBt(query.m_hitNormalWorld).Normalized();
    // The fraction refers to the clamped length, not to the caller's maxDistance, which may be
    // infinite.
    hit->distance = query.m_closestHitFraction * distance;
  }
  return true;
}

}  // namespace engine
