// NavigationService: the bake from scene colliders, agent bookkeeping and the per-frame move.
#include "engine/nav/navigation_service.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

// Turns the scene's static colliders into a navigation mesh on demand and moves the registered
// agents over it once a frame. Scene loads and MarkDirty just set a flag; EnsureBuilt does the
// bake when a path query or the frame phase next needs it. In that phase, outside changes to
// fields and transforms flow into the simulation first, then obstacle circles, then the step, and
// last the results go back to the transforms. What was written is remembered, so the next frame
// can tell an outside move from its own.
bool SamePosition(Vec3 a, Vec3 b) {
  // The tolerance grows with the coordinates because float spacing does: with a largest coordinate
  // of 99 the scale is 100 and differences up to 0.001 pass as equal.
  float scale = 1.0f + std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
  Vec3 d = a - b;
  return std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}) <= 1e-5f * scale;
}

bool SameRotation(Quat a, Quat b) {
  // The absolute value is needed because q and -q are the same rotation. The dot of unit
  // quaternions is the cosine of half the angle between them, so this threshold accepts about 0.16
  // degrees.
  return std::fabs(Quat::Dot(a, b)) >= 1.0f - 1e-6f;
}

bool IsStaticSolid(const Collider& c) {
  return c.enabled() && !c.isTrigger && c.attachedRigidbody() == nullptr;
}

// The collider's shape as a world-space box (spheres and capsules by the box around them).
NavBox BoxOf(const Collider& c) {
  const PhysicsShape s = c.ScaledShape();
  const Transform& t = c.transform();
  NavBox box;
  box.rotation = t.rotation();
  // ScaledShape has already applied the scale to the centre, so rotation and translation are all
  // that remain here.
  box.center = t.position() + box.rotation * s.center;
  switch (s.type) {
    case ShapeType::Box:
      box.halfExtents = s.halfExtents;
      break;
    case ShapeType::Sphere:
      box.halfExtents = {s.radius, s.radius, s.radius};
      break;
    case ShapeType::Capsule:
      // A capsule is never shorter than its sphere: radius 0.5 with height 0.6 gives a half height
      // of 0.5, not 0.3.
      box.halfExtents = {s.radius, std::max(s.height * 0.5f, s.radius), s.radius};
      break;
  }
  return box;
}

}  // namespace

NavigationService* NavigationService::Current() {
  World* w = World::Current();
  return w ? &w->Service<NavigationService>() : nullptr;
}

NavigationService::NavigationService() : world_(World::Current()) {
  if (world_) {
    // The callback captures this, so the listener must be removed before the service goes away. It
    // bakes nothing itself, which leaves the loading scene time to finish.
    sceneLoadedListener_ = world_->sceneLoaded.Add([this](Scene&) { dirty_ = true; });
  }
}

// The world clears its services while its events still live, so unsubscribing here is safe.
NavigationService::~NavigationService() {
  if (world_) world_->sceneLoaded.Remove(sceneLoadedListener_);
}

void NavigationService::CollectGeometry(World& world, NavMeshGeometry& geometry) {
  const int ground = Layers::NameToLayer(kGroundLayerName);
  std::vector<Collider*> colliders;
  world.FindObjectsOfType<Collider>(colliders);
  for (const Collider* c : colliders) {
    // A CharacterMover is a Collider and can pass the static test, so without the cast a character
    // would be cut out of the ground where it happens to stand.
    if (!IsStaticSolid(*c) || dynamic_cast<const CharacterMover*>(c)) continue;
    const NavBox box = BoxOf(*c);
    if (dynamic_cast<const BoxCollider*>(c) && c->gameObject().layer == ground) {
      geometry.AddGround(box);
    } else {
      geometry.AddObstacle(box);
    }
  }
}

bool NavigationService::HasWalkableGround(World& world) {
  const int ground = Layers::NameToLayer(kGroundLayerName);
  std::vector<BoxCollider*> boxes;
  world.FindObjectsOfType<BoxCollider>(boxes);
  return std::any_of(boxes.begin(), boxes.end(), [ground](const BoxCollider* b) {
    // Must stay in step with the ground test in CollectGeometry, or this answer and the bake will
    // disagree.
    return b->gameObject().layer == ground && IsStaticSolid(*b);
  });
}

bool NavigationService::EnsureBuilt() {
  if (!dirty_ || !world_) return mesh_.IsBuilt();
  // Cleared before the bake, so a failed one is not repeated every frame; the next attempt waits
  // for a scene load or MarkDirty.
  dirty_ = false;
  NavMeshGeometry geometry;
  CollectGeometry(*world_, geometry);
  // Obstacles alone leave the index list empty, as they are kept apart from the soup. The old mesh
  // is then dropped rather than left standing for a scene that has gone.
  if (geometry.indices.empty()) {
    LogWarning(std::string("NavigationService: no static BoxCollider on the '") + kGroundLayerName +
               "' layer to walk on; agents stand still");
    mesh_.Clear();
    return false;
  }
  if (!mesh_.Build(geometry, meshSettings)) return false;
  // Agents that came before the mesh stand off it until placed.
  for (NavAgent* a : agents_) {
    if (!sim_.State(a->id_).isOnNavMesh) sim_.Warp(a->id_, a->transform().position());
  }
  return true;
}

bool NavigationService::FindPath(Vec3 from, Vec3 to, NavPath* path) {
  if (!EnsureBuilt()) {
    if (path) path->Clear();
    return false;
  }
  return mesh_.FindPath(from, to, path);
}

void NavigationService::Add(NavAgent& agent) {
  // A slot of zero or more means already listed, which makes a second Add harmless.
  if (agent.slot_ >= 0) return;
  agent.sentParams_ = agent.Params();
  agent.id_ = sim_.AddAgent(agent.transform().position(), agent.sentParams_);
  sim_.SetStopped(agent.id_, agent.stopped_);
  sim_.SetRotation(agent.id_, agent.transform().rotation());
  // Until the first write-back there is no position to compare with, so OnPhase skips its
  // outside-move check for this agent.
  agent.written_ = false;
  agent.slot_ = int(agents_.size());
  agents_.push_back(&agent);
}

void NavigationService::Remove(NavAgent& agent) {
  const int slot = agent.slot_;
  // The slot must point back at this very agent; a repeated Remove finds -1 and stops here.
  if (slot < 0 || slot >= int(agents_.size()) || agents_[size_t(slot)] != &agent) return;
  sim_.RemoveAgent(agent.id_);
  agent.id_ = {};
  agent.slot_ = -1;
  // The last agent fills the gap, so removal costs the same at any position but changes the order.
  // Removing slot 1 of 4 moves the agent from slot 3 to slot 1, and its slot_ must follow.
  if (size_t(slot) + 1 != agents_.size()) {
    agents_[size_t(slot)] = agents_.back();
    agents_[size_t(slot)]->slot_ = slot;
  }
  agents_.pop_back();
}

void NavigationService::OnComponentDestroyed(Component& component) {
  // The casts need the component still whole: once its derived destructor has finished, they would
  // give null and leave a dangling pointer in the list.
  if (auto* agent = dynamic_cast<NavAgent*>(&component)) Remove(*agent);
  if (auto* obstacle = dynamic_cast<NavObstacle*>(&component)) RemoveObstacle(*obstacle);
}

void NavigationService::AddObstacle(NavObstacle& obstacle) {
  if (obstacle.slot_ >= 0) return;
  obstacle.slot_ = int(obstacles_.size());
  // Forgets the position from an earlier enabled spell, which would otherwise show up as a burst
  // of speed.
  obstacle.seen_ = false;
  obstacles_.push_back(&obstacle);
}

void NavigationService::RemoveObstacle(NavObstacle& obstacle) {
  const int slot = obstacle.slot_;
  if (slot < 0 || slot >= int(obstacles_.size()) || obstacles_[size_t(slot)] != &obstacle) return;
  obstacle.slot_ = -1;
  if (size_t(slot) + 1 != obstacles_.size()) {
    obstacles_[size_t(slot)] = obstacles_.back();
    obstacles_[size_t(slot)]->slot_ = slot;
  }
  obstacles_.pop_back();
}

void NavigationService::SyncParams(NavAgent& agent) {
  NavAgentParams p = agent.Params();
  const NavAgentParams& s = agent.sentParams_;
  // A parameter added later must join this comparison, or changes to it alone will not reach the
  // simulation.
  if (p.speed != s.speed || p.acceleration != s.acceleration || p.angularSpeed != s.angularSpeed ||
      p.stoppingDistance != s.stoppingDistance || p.autoBraking != s.autoBraking ||
      p.radius != s.radius || p.avoidancePriority != s.avoidancePriority) {
    sim_.SetParams(agent.id_, p);
    agent.sentParams_ = p;
  }
}

void NavigationService::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Tweens || agents_.empty()) return;
  EnsureBuilt();
  for (NavAgent* a : agents_) {
    SyncParams(*a);
    if (!a->written_) continue;
    const Transform& t = a->transform();
    if (!SamePosition(t.position(), a->writtenPosition_)) {
      // Set from outside: warp there and walk on to the same destination.
      const NavAgentState s = sim_.State(a->id_);
      const bool walking = s.hasPath || s.pathPending;
      if (sim_.Warp(a->id_, t.position()) && walking) sim_.SetDestination(a->id_, s.destination);
    }
    if (!SameRotation(t.rotation(), a->writtenRotation_)) sim_.SetRotation(a->id_, t.rotation());
  }
  const float dt = Time::deltaTime();
  circles_.clear();
  for (NavObstacle* o : obstacles_) {
    const Vec3 p = o->transform().position();
    // Moving from x = 1 to x = 1.1 in 0.02 s reads as 5 units per second. The first sighting and a
    // zero delta give no velocity, which also avoids dividing by zero.
    const Vec3 v = o->seen_ && dt > 0.0f ? (p - o->lastPosition_) * (1.0f / dt) : Vec3::Zero();
    o->lastPosition_ = p;
    o->seen_ = true;
    circles_.push_back({p, v, o->radius});
  }
  sim_.SetObstacles(circles_);
  sim_.Update(dt);
  for (NavAgent* a : agents_) {
    const NavAgentState s = sim_.State(a->id_);
    Transform& t = a->transform();
    t.SetPosition(s.position);
    if (a->updateRotation) t.SetRotation(s.rotation);
    // Reads back what the transform reports instead of storing the simulation's value, so rounding
    // inside the transform is not taken for an outside move. With updateRotation off, this also
    // records the rotation other code has chosen.
    a->writtenPosition_ = t.position();
    a->writtenRotation_ = t.rotation();
    a->written_ = true;
  }
}

}  // namespace engine
