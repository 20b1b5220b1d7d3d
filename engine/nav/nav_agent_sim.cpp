// NavAgentSim: path planning on the tick after SetDestination, then corner-to-corner steering
// with acceleration, braking and stopping distance.
#include "engine/nav/nav_agent_sim.h"

#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Closer than this to the stopping point counts as there; absorbs float error along the path.
constexpr float kArriveEpsilon = 1e-3f;

std::string Describe(Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

}  // namespace

NavAgentSim::NavAgentSim(const NavMesh& mesh, NavAgentSimSettings settings)
    : mesh_(mesh), settings_(settings), meshRevision_(mesh.Revision()) {}

NavAgentSim::Agent* NavAgentSim::Find(NavAgentId id) {
  if (id.IsNull() || id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  return s.alive && s.generation == id.generation ? &s.agent : nullptr;
}

const NavAgentSim::Agent* NavAgentSim::Find(NavAgentId id) const {
  return const_cast<NavAgentSim*>(this)->Find(id);
}

bool NavAgentSim::IsAlive(NavAgentId id) const {
  return Find(id) != nullptr;
}

NavAgentId NavAgentSim::AddAgent(Vec3 position, const NavAgentParams& params) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
    slots_.back().generation = 1;
  }
  Slot& slot = slots_[index];
  slot.alive = true;
  slot.agent = Agent{};
  Agent& a = slot.agent;
  a.params = params;
  // Room for the longest path up front, so that planning never allocates.
  a.path.corners.reserve(NavMesh::kMaxPathCorners);
  a.lengthAfter.reserve(NavMesh::kMaxPathCorners);
  Vec3 onMesh;
  a.state.isOnNavMesh = mesh_.SamplePosition(position, settings_.placementSnapDistance, &onMesh);
  a.state.position = a.state.isOnNavMesh ? onMesh : position;
  a.state.destination = a.state.position;
  ++aliveCount_;
  return {index, slot.generation};
}

void NavAgentSim::RemoveAgent(NavAgentId id) {
  if (!Find(id)) return;
  Slot& slot = slots_[id.index];
  slot.alive = false;
  // Bump now so the removed id is stale at once; never hand out generation 0.
  if (++slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(id.index);
  --aliveCount_;
}

bool NavAgentSim::SetDestination(NavAgentId id, Vec3 destination) {
  Agent* a = Find(id);
  if (!a) return false;
  if (!a->state.isOnNavMesh) {
    if (!a->refusalLogged) {
      LogWarning("NavAgentSim: SetDestination refused: the agent at " +
                 Describe(a->state.position) + " is not on the navigation mesh");
      a->refusalLogged = true;
    }
    return false;
  }
  Vec3 snapped;
  if (!mesh_.SamplePosition(destination, settings_.destinationSnapDistance, &snapped)) {
    if (!a->refusalLogged) {
      char limit[32];
      std::snprintf(limit, sizeof limit, "%.1f", settings_.destinationSnapDistance);
      LogWarning("NavAgentSim: SetDestination refused: " + Describe(destination) +
                 " is farther than " + limit + " m from the navigation mesh");
      a->refusalLogged = true;
    }
    return false;
  }
  a->refusalLogged = false;
  a->hasDestination = true;
  a->state.destination = snapped;
  a->state.pathPending = true;
  a->state.remainingDistance = kInfinity;
  return true;
}

void NavAgentSim::ResetPath(NavAgentId id) {
  Agent* a = Find(id);
  if (!a) return;
  a->path.Clear();
  a->lengthAfter.clear();
  a->nextCorner = 0;
  a->currentSpeed = 0.0f;
  a->hasDestination = false;
  NavAgentState& s = a->state;
  s.destination = s.position;
  s.velocity = Vec3::Zero();
  s.remainingDistance = 0.0f;
  s.pathPending = false;
  s.hasPath = false;
  s.pathStatus = NavPathStatus::Invalid;
}

bool NavAgentSim::Warp(NavAgentId id, Vec3 position) {
  Agent* a = Find(id);
  if (!a) return false;
  Vec3 onMesh;
  if (!mesh_.SamplePosition(position, settings_.placementSnapDistance, &onMesh)) {
    LogWarning("NavAgentSim: Warp refused: " + Describe(position) +
               " is not near the navigation mesh");
    return false;
  }
  ResetPath(id);
  a->state.position = onMesh;
  a->state.destination = onMesh;
  a->state.isOnNavMesh = true;
  a->refusalLogged = false;
  return true;
}

void NavAgentSim::SetStopped(NavAgentId id, bool stopped) {
  if (Agent* a = Find(id)) a->state.isStopped = stopped;
}

void NavAgentSim::SetRotation(NavAgentId id, Quat rotation) {
  if (Agent* a = Find(id)) a->state.rotation = rotation.Normalized();
}

bool NavAgentSim::SetParams(NavAgentId id, const NavAgentParams& params) {
  Agent* a = Find(id);
  if (!a) return false;
  a->params = params;
  return true;
}

NavAgentParams NavAgentSim::Params(NavAgentId id) const {
  const Agent* a = Find(id);
  return a ? a->params : NavAgentParams{};
}

NavAgentState NavAgentSim::State(NavAgentId id) const {
  const Agent* a = Find(id);
  return a ? a->state : NavAgentState{};
}

std::span<const Vec3> NavAgentSim::PathCorners(NavAgentId id) const {
  const Agent* a = Find(id);
  if (!a) return {};
  return a->path.corners;
}

float NavAgentSim::RemainingAlongPath(const Agent& a) const {
  if (a.nextCorner >= a.path.corners.size()) return 0.0f;
  return Vec3::Distance(a.state.position, a.path.corners[a.nextCorner]) +
         a.lengthAfter[a.nextCorner];
}

// After a rebuild the old position may sit off the new mesh and the old path may cross new
// obstacles: snap again and plan again.
void NavAgentSim::PlaceOnMesh(Agent& a) {
  NavAgentState& s = a.state;
  a.path.Clear();
  a.lengthAfter.clear();
  a.nextCorner = 0;
  a.currentSpeed = 0.0f;
  s.velocity = Vec3::Zero();
  s.hasPath = false;
  s.pathStatus = NavPathStatus::Invalid;
  Vec3 onMesh;
  s.isOnNavMesh = mesh_.SamplePosition(s.position, settings_.placementSnapDistance, &onMesh);
  if (s.isOnNavMesh) s.position = onMesh;
  Vec3 destination;
  if (a.hasDestination && s.isOnNavMesh &&
      mesh_.SamplePosition(s.destination, settings_.destinationSnapDistance, &destination)) {
    s.destination = destination;
    s.pathPending = true;
    s.remainingDistance = kInfinity;
  } else {
    if (a.hasDestination) {
      LogWarning("NavAgentSim: destination " + Describe(s.destination) +
                 " dropped: it or the agent is off the rebuilt navigation mesh");
    }
    a.hasDestination = false;
    s.pathPending = false;
    s.remainingDistance = 0.0f;
  }
}

void NavAgentSim::Plan(Agent& a) {
  NavAgentState& s = a.state;
  s.pathPending = false;
  a.nextCorner = 0;
  a.lengthAfter.clear();
  if (!mesh_.FindPath(s.position, s.destination, &a.path)) {
    LogWarning("NavAgentSim: no path from " + Describe(s.position) + " to " +
               Describe(s.destination));
    s.hasPath = false;
    s.pathStatus = NavPathStatus::Invalid;
    s.remainingDistance = kInfinity;
    return;
  }
  const auto& c = a.path.corners;
  a.lengthAfter.resize(c.size());
  float sum = 0.0f;
  for (size_t i = c.size(); i-- > 0;) {
    if (i + 1 < c.size()) sum += Vec3::Distance(c[i], c[i + 1]);
    a.lengthAfter[i] = sum;
  }
  // Corner 0 is where the agent stands.
  a.nextCorner = 1;
  s.hasPath = true;
  s.pathStatus = a.path.status;
  s.remainingDistance = RemainingAlongPath(a);
}

// Float error along the path leaves an agent a hair short of its stopping point; settle it
// there so that `remainingDistance <= stoppingDistance` holds exactly.
void NavAgentSim::Arrive(Agent& a) {
  NavAgentState& s = a.state;
  a.currentSpeed = 0.0f;
  s.velocity = Vec3::Zero();
  if (a.params.stoppingDistance <= 0.0f && !a.path.corners.empty()) {
    s.position = a.path.corners.back();
    a.nextCorner = a.path.corners.size();
  }
  s.remainingDistance = std::min(RemainingAlongPath(a), std::max(a.params.stoppingDistance, 0.0f));
}

void NavAgentSim::Move(Agent& a, float dt) {
  NavAgentState& s = a.state;
  const NavAgentParams& p = a.params;
  if (!s.hasPath || s.isStopped || !s.isOnNavMesh) {
    a.currentSpeed = 0.0f;
    s.velocity = Vec3::Zero();
    return;
  }
  const float toGo = RemainingAlongPath(a) - p.stoppingDistance;
  if (toGo <= kArriveEpsilon) {
    Arrive(a);
    return;
  }
  if (dt <= 0.0f) return;

  float desired = std::max(p.speed, 0.0f);
  if (p.acceleration > 0.0f) {
    // Braking curve: the speed from which `acceleration` stops us exactly at the stopping point.
    if (p.autoBraking) desired = std::min(desired, std::sqrt(2.0f * p.acceleration * toGo));
    a.currentSpeed = MoveTowards(a.currentSpeed, desired, p.acceleration * dt);
  } else {
    a.currentSpeed = desired;
  }

  // Walk along the corners, turning at each, never past the stopping point.
  float travel = std::min(a.currentSpeed * dt, toGo);
  const Vec3 start = s.position;
  Vec3 pos = s.position;
  const auto& c = a.path.corners;
  while (travel > 0.0f && a.nextCorner < c.size()) {
    Vec3 to = c[a.nextCorner] - pos;
    float d = to.Magnitude();
    if (d <= travel) {
      pos = c[a.nextCorner];
      travel -= d;
      ++a.nextCorner;
    } else {
      pos += to * (travel / d);
      travel = 0.0f;
    }
  }
  s.position = pos;
  s.remainingDistance = RemainingAlongPath(a);

  Vec3 heading = a.nextCorner < c.size() ? c[a.nextCorner] - pos : pos - start;
  heading = heading.Normalized();
  if (s.remainingDistance - p.stoppingDistance <= kArriveEpsilon) {
    Arrive(a);
  } else {
    s.velocity = heading * a.currentSpeed;
  }
  Vec3 flat{heading.x, 0.0f, heading.z};
  if (flat.SqrMagnitude() > kEpsilon) {
    s.rotation = Quat::RotateTowards(s.rotation, Quat::LookRotation(flat), p.angularSpeed * dt);
  }
}

void NavAgentSim::Update(float dt) {
  if (mesh_.Revision() != meshRevision_) {
    meshRevision_ = mesh_.Revision();
    for (Slot& slot : slots_) {
      if (slot.alive) PlaceOnMesh(slot.agent);
    }
  }
  for (Slot& slot : slots_) {
    if (!slot.alive) continue;
    Agent& a = slot.agent;
    if (a.state.pathPending) Plan(a);
    Move(a, dt);
  }
}

}  // namespace engine
