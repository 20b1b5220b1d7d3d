// PhysicsWorld's character movers: upright capsules moved by collide-and-slide with Bullet's convex
// sweeps. A Move runs in three parts, as a stepping character controller does:
//   1. up by the step offset (only when walking on ground) and by any upward part of the move;
//   2. across, sliding along what blocks the way; steep faces are walls, never climbed;
//   3. down by what part 1 rose for the step, plus any downward part of the move, stopping on
//      ground (a face with normal.y > minGroundNormalY, or an edge under the round bottom whose
//      top face is such ground and no higher than a step).
// A short probe below then settles `grounded` when the move itself did not touch ground, so a
// character standing still on a floor stays grounded. Before all that the capsule is pushed out
// of whatever it was left inside (a kinematic body moved into it, a teleport into a wall).
#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace physics_detail {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kMinMove = 1e-6f;
constexpr float kPenetrationTolerance = 1e-4f;

enum class Phase { Up, Across, Down };

struct SweepHit {
  bool hit = false;
  float fraction = 1.0f;
  btVector3 normal{0, 0, 0};  // toward the character
  btVector3 point{0, 0, 0};   // on what was hit
};

// What one Move needs to judge the faces it meets.
struct MoveContext {
  const Impl& impl;
  const Body& body;
  // Edges above this are too high to stand on: a step may not climb more than stepOffset.
  float highestEdge;
};

class SweepQuery final : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepQuery(const Impl& impl, const Body& self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to),
        impl_(impl),
        self_(self),
        direction_((to - from).normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Body* b = impl_.BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return b && impl_.BlocksCharacter(self_, *b);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorldSpace) override {
    btVector3 normal =
        normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A face the capsule moves along or away from does not block it.
    if (normal.dot(direction_) >= -1e-4f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

 private:
  const Impl& impl_;
  const Body& self_;
  btVector3 direction_;
};

// The deepest penetration of the capsule into what blocks it.
class PenetrationQuery final : public btCollisionWorld::ContactResultCallback {
 public:
  PenetrationQuery(const Impl& impl, const Body& self) : impl_(impl), self_(self) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Body* b = impl_.BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return b && impl_.BlocksCharacter(self_, *b);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int,
                           int, const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() < depth) {
      depth = point.getDistance();
      // The normal lies on object 1 and points toward object 0.
      bool selfIsZero = wrapper0->getCollisionObject() == self_.rigidBody.get();
      normal = selfIsZero ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    }
    return 0;
  }

  float depth = 0.0f;
  btVector3 normal{0, 0, 0};

 private:
  const Impl& impl_;
  const Body& self_;
};

SweepHit Sweep(const Impl& impl, const Body& b, const btVector3& from, const btVector3& to) {
  SweepHit h;
  if ((to - from).length2() < kMinMove * kMinMove) return h;
  SweepQuery query(impl, b, from, to);
  btTransform start(btQuaternion::getIdentity(), from);
  btTransform end(btQuaternion::getIdentity(), to);
  impl.world.convexSweepTest(static_cast<const btConvexShape*>(b.shape.get()), start, end, query);
  if (query.hasHit()) {
    h.hit = true;
    h.fraction = query.m_closestHitFraction;
    h.normal = query.m_hitNormalWorld.normalized();
    h.point = query.m_hitPointWorld;
  }
  return h;
}

class GroundRay final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  GroundRay(const Impl& impl, const Body& self, const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to), impl_(impl), self_(self) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Body* b = impl_.BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return b && impl_.BlocksCharacter(self_, *b);
  }

 private:
  const Impl& impl_;
  const Body& self_;
};

// Whether a downward hit is ground. The capsule's round bottom meets an edge with a slanted
// normal; what counts there is the face beyond the edge, found by a short ray just inside it.
bool IsGround(const MoveContext& ctx, const SweepHit& hit) {
  float minY = ctx.body.character->minGroundNormalY;
  if (hit.normal.y() > minY) return true;
  if (hit.normal.y() <= 0.01f || hit.point.y() > ctx.highestEdge) return false;
  btVector3 inward(-hit.normal.x(), 0, -hit.normal.z());
  if (inward.length2() < 1e-8f) return false;
  btVector3 probe = hit.point + inward.normalized() * 0.01f;
  btVector3 from = probe + btVector3(0, 0.1f, 0);
  btVector3 to = probe - btVector3(0, 0.1f, 0);
  GroundRay ray(ctx.impl, ctx.body, from, to);
  ctx.impl.world.rayTest(from, to, ray);
  return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() > minY;
}

uint8_t Slide(const MoveContext& ctx, btVector3& centre, btVector3 motion, Phase phase,
              bool& grounded) {
  const CharacterState& ch = *ctx.body.character;
  uint8_t flags = kCollidedNone;
  btVector3 firstNormal(0, 0, 0);
  bool haveFirst = false;
  for (int i = 0; i < kSlideIterations; ++i) {
    float length = motion.length();
    if (length < kMinMove) break;
    btVector3 dir = motion / length;
    // Reaching a skin further finds faces the move would end too close to.
    float reach = length + ch.skinWidth;
    SweepHit hit = Sweep(ctx.impl, ctx.body, centre, centre + dir * reach);
    if (!hit.hit) {
      centre += motion;
      break;
    }
    btVector3 n = hit.normal;
    // Stop where the gap to the face, measured along its normal, is the skin; if the capsule was
    // already closer, step back out to it so rounding cannot creep it into the face.
    float contact = hit.fraction * reach;
    float cosine = std::max(-dir.dot(n), 1e-3f);
    float travel = std::clamp(contact - ch.skinWidth / cosine, 0.0f, length);
    centre += dir * travel;
    float gap = (contact - travel) * cosine;
    if (gap < ch.skinWidth) centre += n * (ch.skinWidth - gap);

    bool ground = phase == Phase::Down ? IsGround(ctx, hit) : n.y() > ch.minGroundNormalY;
    if (ground) {
      flags |= kCollidedBelow;
      grounded = true;
    } else if (n.y() < -ch.minGroundNormalY) {
      flags |= kCollidedAbove;
    } else {
      flags |= kCollidedSides;
    }
    if (phase == Phase::Down && ground) break;  // standing: no sliding down walkable slopes
    if (phase == Phase::Across && !ground) {
      // A steep face is a wall: slide along it level, never up it.
      n.setY(0);
      if (n.length2() < 1e-8f) break;
      n.normalize();
    }
    btVector3 rest = dir * (length - travel);
    rest -= n * rest.dot(n);
    if (haveFirst && rest.dot(firstNormal) < 0) {
      // Into the crease between two faces: only the line along both stays free.
      btVector3 crease = firstNormal.cross(n);
      if (crease.length2() < 1e-8f) break;
      crease.normalize();
      rest = crease * rest.dot(crease);
    }
    firstNormal = n;
    haveFirst = true;
    motion = rest;
  }
  return flags;
}

}  // namespace

void Impl::Depenetrate(Body& b, btVector3& centre) {
  btRigidBody& rb = *b.rigidBody;
  for (int i = 0; i < kDepenetrationIterations; ++i) {
    rb.getWorldTransform().setOrigin(centre);
    PenetrationQuery query(*this, b);
    world.contactTest(&rb, query);
    if (query.depth > -kPenetrationTolerance) break;
    centre += query.normal * (kPenetrationTolerance - query.depth);
  }
}

uint8_t Impl::MoveCharacter(Body& b, Vec3 displacement) {
  CharacterState& ch = *b.character;
  btRigidBody& rb = *b.rigidBody;
  btVector3 centre = rb.getWorldTransform().getOrigin();
  Depenetrate(b, centre);

  const PhysicsShape& capsule = b.shapeDef;
  float bottom = centre.y() - std::max(capsule.height * 0.5f, capsule.radius);
  MoveContext ctx{*this, b, bottom + ch.stepOffset + ch.skinWidth};

  uint8_t flags = kCollidedNone;
  bool grounded = false;
  btVector3 across(displacement.x, 0, displacement.z);
  bool moveAcross = across.length2() > kMinMove * kMinMove;
  float rise = std::max(0.0f, displacement.y);
  float fall = std::max(0.0f, -displacement.y);
  float step = ch.grounded && moveAcross ? ch.stepOffset : 0.0f;

  float climbed = 0.0f;
  if (step + rise > 0) {
    float startY = centre.y();
    flags |= Slide(ctx, centre, btVector3(0, step + rise, 0), Phase::Up, grounded);
    climbed = centre.y() - startY;
  }
  if (moveAcross) flags |= Slide(ctx, centre, across, Phase::Across, grounded);
  float drop = std::min(climbed, step) + fall;
  if (drop > 0) flags |= Slide(ctx, centre, btVector3(0, -drop, 0), Phase::Down, grounded);

  if (!grounded && rise == 0) {
    SweepHit probe = Sweep(*this, b, centre, centre - btVector3(0, 2 * ch.skinWidth + 0.005f, 0));
    if (probe.hit && IsGround(ctx, probe)) {
      grounded = true;
      flags |= kCollidedBelow;
    }
  }
  ch.grounded = grounded;

  // Only the current pose moves: the solver reads the capsule's velocity from the difference and
  // pushes dynamic bodies out of its way.
  rb.getWorldTransform().setOrigin(centre);
  if (b.inWorld) world.updateSingleAabb(&rb);
  return flags;
}

}  // namespace physics_detail

using physics_detail::Body;
using physics_detail::Impl;

namespace {

Body* FindCharacter(const Impl& impl, CharacterId id, const char* call) {
  Body* b = impl.Find({id.index, id.generation});
  if (!b || !b->character) {
    LogWarning(std::string("PhysicsWorld::") + call + ": no character " +
               physics_detail::DescribeId(id.index, id.generation) + "; ignored");
    return nullptr;
  }
  return b;
}

float CheckedNonNegative(float value, float fallback, const char* what) {
  if (!std::isfinite(value) || value < 0) {
    LogWarning(std::string("PhysicsWorld: character ") + what + " " + std::to_string(value) +
               " is invalid; using " + std::to_string(fallback));
    return fallback;
  }
  return value;
}

}  // namespace

CharacterId PhysicsWorld::CreateCharacter(float radius, float height, Vec3 position, int layer,
                                          uint64_t userData) {
  CharacterDef def;
  def.radius = radius;
  def.height = height;
  def.position = position;
  def.layer = layer;
  def.userData = userData;
  return CreateCharacter(def);
}

void PhysicsWorld::SetCharacterLimits(CharacterId id, float stepOffset, float minGroundNormalY) {
  Body* b = FindCharacter(*impl_, id, "SetCharacterLimits");
  if (!b) return;
  physics_detail::CharacterState& ch = *b->character;
  ch.stepOffset = CheckedNonNegative(stepOffset, ch.stepOffset, "stepOffset");
  if (std::isfinite(minGroundNormalY))
    ch.minGroundNormalY = std::clamp(minGroundNormalY, 0.0f, 0.999f);
}

CharacterId PhysicsWorld::CreateCharacter(const CharacterDef& def) {
  PhysicsBodyDef body;
  body.shape = PhysicsShape::Capsule(def.radius, def.height, def.center);
  body.kind = BodyKind::Kinematic;
  body.position = def.position;
  body.layer = def.layer;
  body.userData = def.userData;
  PhysicsBodyId id = impl_->Create(body);

  auto ch = std::make_unique<physics_detail::CharacterState>();
  ch->stepOffset = CheckedNonNegative(def.stepOffset, 0.3f, "stepOffset");
  ch->skinWidth = std::max(1e-3f, CheckedNonNegative(def.skinWidth, 0.02f, "skinWidth"));
  ch->minGroundNormalY =
      std::isfinite(def.minGroundNormalY) ? std::clamp(def.minGroundNormalY, 0.0f, 0.999f) : 0.7f;
  impl_->Find(id)->character = std::move(ch);
  return {id.index, id.generation};
}

void PhysicsWorld::DestroyCharacter(CharacterId id) {
  if (FindCharacter(*impl_, id, "DestroyCharacter")) impl_->Destroy(id.index);
}

bool PhysicsWorld::IsAlive(CharacterId id) const {
  Body* b = impl_->Find({id.index, id.generation});
  return b && b->character;
}

PhysicsBodyId PhysicsWorld::CharacterBody(CharacterId id) const {
  if (!FindCharacter(*impl_, id, "CharacterBody")) return {};
  return {id.index, id.generation};
}

uint8_t PhysicsWorld::Move(CharacterId id, Vec3 displacement) {
  Body* b = FindCharacter(*impl_, id, "Move");
  if (!b || !b->enabled) return kCollidedNone;
  if (!physics_detail::Finite(displacement)) {
    LogWarning("PhysicsWorld::Move: displacement is not finite; ignored");
    return kCollidedNone;
  }
  return impl_->MoveCharacter(*b, displacement);
}

bool PhysicsWorld::IsGrounded(CharacterId id) const {
  Body* b = FindCharacter(*impl_, id, "IsGrounded");
  return b && b->character->grounded;
}

Vec3 PhysicsWorld::GetPosition(CharacterId id) const {
  Body* b = FindCharacter(*impl_, id, "GetPosition");
  return b ? impl_->PoseOf(*b).position : Vec3{};
}

void PhysicsWorld::SetPosition(CharacterId id, Vec3 position) {
  Body* b = FindCharacter(*impl_, id, "SetPosition");
  if (!b) return;
  if (!physics_detail::Finite(position)) {
    LogWarning("PhysicsWorld::SetPosition: position is not finite; ignored");
    return;
  }
  impl_->PlaceAt(*b, position, Quat::Identity(), true);
}

}  // namespace engine
