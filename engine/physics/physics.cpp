// Physics facade: the queries of the current world's PhysicsService, answered with colliders.
#include "engine/physics/physics.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"

namespace engine {
namespace {

// Colliders destroyed this frame keep their bodies until the frame ends; queries ask for this many
// more ids than the caller's buffer holds so that skipping them rarely costs a result.
constexpr size_t kDeadSlack = 16;
// Counts the casts after the first, so Raycast makes at most five before it reports no hit.
constexpr int kRayRetries = 4;

// Null without a world or a physics service; the queries below then report that nothing was found.
PhysicsService* Service() {
  World* w = World::Current();
  return w ? w->FindService<PhysicsService>() : nullptr;
}

bool IncludeTriggers(const PhysicsService& s, QueryTriggerInteraction q) {
  switch (q) {
    case QueryTriggerInteraction::Ignore:
      return false;
    case QueryTriggerInteraction::Collide:
      return true;
    case QueryTriggerInteraction::UseGlobal:
      break;
  }
  return s.queriesHitTriggers;
}

}  // namespace

int Physics::OverlapSphere(Vec3 centre, float radius, std::span<Collider*> results,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsService* s = Service();
  if (!s || results.empty()) return 0;
  s->SyncRecent();
  std::vector<PhysicsBodyId>& ids = s->queryScratch();
  const size_t want = results.size() + kDeadSlack;
  // The scratch buffer grows and is not shrunk, so it may be longer than needed; the span passed
  // below is cut to the wanted count.
  if (ids.size() < want) ids.resize(want);
  int found = s->world().OverlapSphere(centre, radius, layerMask, IncludeTriggers(*s, triggers),
                                       std::span(ids.data(), want));
  size_t written = 0;
  for (int i = 0; i < found && written < results.size(); ++i) {
    // Destroyed colliders come back null and are skipped. A buffer of 8 asks for 24 ids, so even
    // with 16 dead among them 8 live ones can still fill it. Live hits beyond the buffer are
    // dropped.
    if (Collider* c = s->ColliderOf(ids[size_t(i)])) results[written++] = c;
  }
  return int(written);
}

bool Physics::CheckSphere(Vec3 centre, float radius, uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
  Collider* first = nullptr;
  // One result slot is enough for a yes or no, and going through OverlapSphere keeps the skipping
  // of destroyed colliders.
  return OverlapSphere(centre, radius, std::span(&first, 1), layerMask, triggers) > 0;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, PhysicsRaycastHit* hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsService* s = Service();
  if (!s) return false;
  s->SyncRecent();
  const bool withTriggers = IncludeTriggers(*s, triggers);
  // Unit length makes the distances along the ray world units, whatever length the caller's
  // direction has.
  const Vec3 dir = direction.Normalized();
  float travelled = 0;
  // A hit on a collider destroyed this frame is stepped over and the ray goes on behind it.
  for (int attempt = 0; attempt <= kRayRetries; ++attempt) {
    RaycastHit low;
    const float left = maxDistance - travelled;
    // Written as a negated comparison so that a NaN distance ends the search too.
    if (!(left > 0)) return false;
    if (!s->world().Raycast(origin + dir * travelled, dir, left, layerMask, withTriggers, &low)) {
      return false;
    }
    if (Collider* c = PhysicsService::ColliderFromUserData(low.userData)) {
      if (hit) {
        hit->point = low.point;
        hit->normal = low.normal;
        // The low-level distance counts from the moved origin, so the stretch already covered is
        // added. After a dead hit at 3 the ray restarts at 3.001, and a collider 1.999 further on
        // is reported at 5.
        hit->distance = travelled + low.distance;
        hit->collider = c;
        hit->transform = &c->transform();
        hit->rigidbody = s->AttachedRigidbodyOf(*c);
      }
      return true;
    }
    // The extra millimetre puts the next origin just past the surface, so the same point is not
    // hit again.
    travelled += low.distance + 1e-3f;
  }
  return false;
}

Vec3 Physics::gravity() {
  PhysicsService* s = PhysicsService::Current();
  // Without a service the caller gets ordinary earth gravity instead of zero.
  return s ? s->world().Gravity() : Vec3{0, -9.81f, 0};
}

void Physics::SetGravity(Vec3 gravity) {
  if (PhysicsService* s = PhysicsService::Current()) s->world().SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
  PhysicsService* s = PhysicsService::Current();
  // Reads as true when there is no service, whereas the setter below does nothing in that case.
  return !s || s->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (PhysicsService* s = PhysicsService::Current()) s->queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsService* s = PhysicsService::Current()) {
    // The flag is inverted because the physics world stores which layers collide, not which ignore
    // each other.
    s->world().SetLayerCollision(layerA, layerB, !ignore);
  }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsService* s = PhysicsService::Current();
  // With no service no pair counts as ignored.
  return s && !s->world().LayersCollide(layerA, layerB);
}

}  // namespace engine
