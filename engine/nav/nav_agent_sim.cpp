// NavAgentSim: path planning on the tick after SetDestination, then corner-to-corner steering
// with acceleration, braking and stopping distance.
#include "engine/nav/nav_agent_sim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <recastnavigation/DetourObstacleAvoidance.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Simulates agents that live in reusable slots and are addressed by index and generation.
// SetDestination only snaps the target and marks a path as pending; the next Update plans it and
// moves the agent in the same pass. Move either walks the corners exactly or, when neighbours call
// for another velocity, steers freely and stays on the mesh by raycast. Progress along the path is
// tracked so that a blocked agent replans or settles near its end. A change in the mesh revision
// places the agents again before any planning.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Closer than this to the stopping point counts as there; absorbs float error along the path.
constexpr float kArriveEpsilon = 1e-3f;
// Less progress than this along the path counts as none.
constexpr float kProgressEpsilon = 0.05f;

// Ignores height, so a slope or a step between two points does not make neighbours or corners seem
// farther away.
float FlatDistance(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

std::string Describe(Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

}  // namespace

// Owns the Detour query and its sampling settings. If allocation fails, query stays null and Avoid
// reports nothing to avoid, so agents still walk their paths.
struct NavAgentSim::Avoidance {
  Avoidance() {
    query = dtAllocObstacleAvoidanceQuery();
    // No segments are reserved because only circles are added; mesh edges are handled by the
    // raycast in Steer.
    if (query) query->init(kMaxNeighbours, 0);
    // Detour crowd's "good" quality.
    params.velBias = 0.5f;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    params.adaptiveDivs = 7;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 3;
  }
  ~Avoidance() { dtFreeObstacleAvoidanceQuery(query); }
  // The destructor frees a raw pointer, so a copy would free it twice.
  Avoidance(const Avoidance&) = delete;
  Avoidance& operator=(const Avoidance&) = delete;

  dtObstacleAvoidanceQuery* query = nullptr;
  dtObstacleAvoidanceParams params{};
};

// Taking the revision now keeps the first Update from treating an unchanged mesh as rebuilt.
NavAgentSim::NavAgentSim(const NavMesh& mesh, NavAgentSimSettings settings)
    : avoidance_(std::make_unique<Avoidance>()),
      mesh_(mesh),
      settings_(settings),
      meshRevision_(mesh.Revision()) {}

// Defined here because destroying the owned Avoidance needs its complete type, which exists only
// in this file.
NavAgentSim::~NavAgentSim() = default;

// Replaces the whole set with a copy, so the caller's span need not outlive the call. The circles
// stay in force for later updates until the next call.
void NavAgentSim::SetObstacles(std::span<const NavObstacleCircle> obstacles) {
  obstacles_.assign(obstacles.begin(), obstacles.end());
}

// The generation must match, so an id kept after removal does not reach the agent that later
// reuses the slot. Do not hold the pointer across AddAgent, which may grow the slot list.
NavAgentSim::Agent* NavAgentSim::Find(NavAgentId id) {
  if (id.IsNull() || id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  return s.alive && s.generation == id.generation ? &s.agent : nullptr;
}

const NavAgentSim::Agent* NavAgentSim::Find(NavAgentId id) const {
  // The cast is sound because the other overload changes nothing.
  return const_cast<NavAgentSim*>(this)->Find(id);
}

bool NavAgentSim::IsAlive(NavAgentId id) const {
  return Find(id) != nullptr;
}

NavAgentId NavAgentSim::AddAgent(Vec3 position, const NavAgentParams& params) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    // A reused slot keeps the generation that RemoveAgent bumped. The first agent gets index 0,
    // generation 1; if it is removed, the next one gets index 0, generation 2.
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
    slots_.back().generation = 1;
  }
  Slot& slot = slots_[index];
  slot.alive = true;
  // Clears the previous agent's path, timers and flags. The reserves below must follow, since this
  // assignment replaces the vectors.
  slot.agent = Agent{};
  Agent& a = slot.agent;
  a.params = params;
  // Room for the longest path up front, so that planning never allocates.
  a.path.corners.reserve(NavMesh::kMaxPathCorners);
  a.lengthAfter.reserve(NavMesh::kMaxPathCorners);
  Vec3 onMesh;
  a.state.isOnNavMesh = mesh_.SamplePosition(position, settings_.placementSnapDistance, &onMesh);
  // An agent too far from the mesh is still added, where it was asked to be. It refuses
  // destinations until a Warp or a mesh rebuild places it.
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

// A refused call leaves the earlier destination and path as they were, because nothing is written
// until both checks pass.
bool NavAgentSim::SetDestination(NavAgentId id, Vec3 destination) {
  Agent* a = Find(id);
  if (!a) return false;
  if (!a->state.isOnNavMesh) {
    // One warning covers a run of refusals, so a caller that retries each frame does not flood the
    // log. An accepted destination or a Warp allows the next warning.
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
  a->blockedTime = 0.0f;
  a->state.destination = snapped;
  // The old path is not cleared here, but it is not walked either: Update plans before it moves.
  // Several calls between updates cost a single plan.
  a->state.pathPending = true;
  // Infinity keeps a distance-only arrival test from passing on the old path's value.
  a->state.remainingDistance = kInfinity;
  return true;
}

// Leaves the agent standing with zero distance to go, which reads as arrived. The stopped flag is
// kept.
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
  // Sampled before anything is changed, so a refused warp leaves the agent on its current path.
  if (!mesh_.SamplePosition(position, settings_.placementSnapDistance, &onMesh)) {
    LogWarning("NavAgentSim: Warp refused: " + Describe(position) +
               " is not near the navigation mesh");
    return false;
  }
  ResetPath(id);
  a->state.position = onMesh;
  // ResetPath set the destination to the position before the move, so it has to be set again.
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

// The span views the agent's own corner storage; copy it if it must outlive the next update,
// replan or removal.
std::span<const Vec3> NavAgentSim::PathCorners(NavAgentId id) const {
  const Agent* a = Find(id);
  if (!a) return {};
  return a->path.corners;
}

// Adds the straight distance to the next corner to the stored length from that corner to the end.
// Once the last corner is passed the result is 0, and the check also keeps lengthAfter from being
// read past its end.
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
  // hasDestination stays set after arrival, so an agent that already arrived is planned again too.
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
  // Cleared before the search so that a failed plan is not repeated, and logged, on every update.
  s.pathPending = false;
  a.nextCorner = 0;
  a.lengthAfter.clear();
  if (!mesh_.FindPath(s.position, s.destination, &a.path)) {
    LogWarning("NavAgentSim: no path from " + Describe(s.position) + " to " +
               Describe(s.destination));
    s.hasPath = false;
    s.pathStatus = NavPathStatus::Invalid;
    // Stays infinite after a failure so that the agent does not read as arrived.
    s.remainingDistance = kInfinity;
    return;
  }
  const auto& c = a.path.corners;
  a.lengthAfter.resize(c.size());
  float sum = 0.0f;
  // Runs from the end so that each entry is the length left after its corner. Segments of 4 m and
  // 3 m give 7, 3, 0. The decrement inside the condition lets the unsigned index stop after 0.
  for (size_t i = c.size(); i-- > 0;) {
    if (i + 1 < c.size()) sum += Vec3::Distance(c[i], c[i + 1]);
    a.lengthAfter[i] = sum;
  }
  // Corner 0 is where the agent stands.
  a.nextCorner = 1;
  s.hasPath = true;
  s.pathStatus = a.path.status;
  s.remainingDistance = RemainingAlongPath(a);
  // Progress is measured anew against this path. blockedTime is left alone, so a replan asked for
  // by TrackProgress does not restart the wait for settling near the end.
  a.bestRemaining = s.remainingDistance;
  a.replanTimer = 0.0f;
}

// Returns false when there is nothing to avoid, and the caller then follows the corners exactly.
// Otherwise out receives a horizontal velocity.
bool NavAgentSim::Avoid(const Agent& a, Vec3 desired, Vec3* out) {
  dtObstacleAvoidanceQuery* q = avoidance_->query;
  const NavAgentParams& p = a.params;
  if (!q || p.radius <= 0.0f) return false;
  q->reset();
  const Vec3 pos = a.state.position;
  const float range = p.radius * kNeighbourRadii;
  int count = 0;
  auto add = [&](Vec3 at, Vec3 vel, float radius) {
    // Adding the other's radius measures range to its edge, so a large obstacle counts before its
    // centre is near. Agents are added before obstacles, so once the limit is reached the later
    // entries are ignored.
    if (count >= kMaxNeighbours || FlatDistance(at, pos) > range + radius) return;
    const float c[3] = {at.x, at.y, at.z};
    const float v[3] = {vel.x, 0.0f, vel.z};
    // Detour takes a current and a desired velocity; the current one serves as both.
    q->addCircle(c, radius, v, v);
    ++count;
  };
  for (const Slot& slot : slots_) {
    // The agent itself is recognised by address, so a must refer to an entry in slots_, not to a
    // copy.
    if (!slot.alive || &slot.agent == &a) continue;
    const Agent& o = slot.agent;
    // Less important agents give way; this one does not steer for them.
    if (!o.state.isOnNavMesh || o.params.radius <= 0.0f ||
        o.params.avoidancePriority > p.avoidancePriority)
      continue;
    add(o.state.position, o.state.velocity, o.params.radius);
  }
  // Obstacles have no rank: those in range count for agents of every priority.
  for (const NavObstacleCircle& o : obstacles_) add(o.position, o.velocity, o.radius);
  if (count == 0) return false;
  const float at[3] = {pos.x, pos.y, pos.z};
  const float vel[3] = {a.state.velocity.x, 0.0f, a.state.velocity.z};
  const float dvel[3] = {desired.x, 0.0f, desired.z};
  float nvel[3] = {0, 0, 0};
  q->sampleVelocityAdaptive(at, p.radius, std::max(p.speed, 0.0f), vel, dvel, nvel,
                            &avoidance_->params);
  *out = {nvel[0], 0.0f, nvel[2]};
  return true;
}

// Moves by a free velocity, cut to maxTravel, and keeps the result on the mesh. Since this can
// leave the planned line, it also updates the next corner and may ask for a new plan.
bool NavAgentSim::Steer(Agent& a, Vec3 velocity, float dt, float maxTravel) {
  NavAgentState& s = a.state;
  Vec3 step = velocity * dt;
  const float length = step.Magnitude();
  // Shortens the step but keeps its direction. At 4 m/s for 0.1 s with 0.3 m allowed, the 0.4 m
  // step is scaled by 0.75.
  if (length > maxTravel && length > 0.0f) step = step * (maxTravel / length);
  Vec3 target = s.position + step;
  NavRaycastHit hit;
  // Stops at the first mesh edge, so avoiding a neighbour cannot push the agent through a wall.
  const bool blocked = mesh_.Raycast(s.position, target, &hit);
  if (blocked) target = hit.position;
  Vec3 onMesh;
  // Avoidance velocities are flat, so this brings the agent back to the height of the mesh. If no
  // point is found, the target stays as it is.
  if (mesh_.SamplePosition(target, 1.0f, &onMesh)) target = onMesh;
  s.position = target;
  // Corners the agent has come close to while steering count as passed.
  const auto& c = a.path.corners;
  // Steering rarely hits a corner exactly, so coming within the radius is enough. The last corner
  // is not skipped, because arrival is decided by the distance to it.
  while (a.nextCorner + 1 < c.size() &&
         FlatDistance(s.position, c[a.nextCorner]) <= a.params.radius)
    ++a.nextCorner;
  // Pushed off the straight way to its next corner: plan again from here.
  if (a.nextCorner < c.size() && mesh_.Raycast(s.position, c[a.nextCorner], &hit)) {
    s.pathPending = true;
    s.remainingDistance = kInfinity;
  }
  return !blocked;
}

void NavAgentSim::TrackProgress(Agent& a, float dt) {
  NavAgentState& s = a.state;
  // An agent without a radius takes no part in avoidance, so it is not counted as blocked. The
  // same goes for one that is stopped or awaiting a plan.
  if (!s.hasPath || s.pathPending || s.isStopped || a.params.radius <= 0.0f) {
    a.blockedTime = 0.0f;
    a.replanTimer = 0.0f;
    return;
  }
  // Compared with the best distance so far, not the last update's, so slow movement adds up and
  // swaying does not count. With a best of 5.00, 4.96 is no progress and 4.94 is.
  if (s.remainingDistance < a.bestRemaining - kProgressEpsilon) {
    a.bestRemaining = s.remainingDistance;
    a.blockedTime = 0.0f;
    a.replanTimer = 0.0f;
    return;
  }
  a.blockedTime += dt;
  a.replanTimer += dt;
  const float nearEnd = a.params.stoppingDistance + kBlockedArriveRadii * a.params.radius;
  // Tested before the replan below, so an agent waiting beside its occupied end settles instead of
  // planning again.
  if (a.blockedTime >= kBlockedArriveSeconds && s.remainingDistance <= nearEnd) {
    // Its end is taken (another agent stands there): it arrives where it is.
    a.path.Clear();
    a.lengthAfter.clear();
    a.nextCorner = 0;
    a.currentSpeed = 0.0f;
    a.blockedTime = 0.0f;
    s.velocity = Vec3::Zero();
    s.hasPath = false;
    // Reports arrival although the agent stands short of its destination, which is left unchanged.
    s.remainingDistance = 0.0f;
    return;
  }
  if (a.replanTimer >= kBlockedReplanSeconds) {
    a.replanTimer = 0.0f;
    // Planning waits for the next Update; until then the agent reads as pending with an infinite
    // distance.
    s.pathPending = true;
    s.remainingDistance = kInfinity;
  }
}

// Float error along the path leaves an agent a hair short of its stopping point; settle it
// there so that `remainingDistance <= stoppingDistance` holds exactly.
void NavAgentSim::Arrive(Agent& a) {
  NavAgentState& s = a.state;
  a.currentSpeed = 0.0f;
  s.velocity = Vec3::Zero();
  // Without a stopping distance the agent is put exactly on the last corner. With one it stays
  // where it is and only the reported distance is capped: 2.0005 with a stopping distance of 2
  // reads 2.
  if (a.params.stoppingDistance <= 0.0f && !a.path.corners.empty()) {
    s.position = a.path.corners.back();
    a.nextCorner = a.path.corners.size();
  }
  s.remainingDistance = std::min(RemainingAlongPath(a), std::max(a.params.stoppingDistance, 0.0f));
}

void NavAgentSim::Move(Agent& a, float dt) {
  NavAgentState& s = a.state;
  const NavAgentParams& p = a.params;
  // The path is kept while stopped, so a resumed agent continues along it, gaining speed from
  // zero.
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
  // Placed after the arrival test, so an update without time can still settle an agent. It also
  // protects the division by dt below.
  if (dt <= 0.0f) return;

  float desired = std::max(p.speed, 0.0f);
  if (p.acceleration > 0.0f) {
    // Braking curve: the speed from which `acceleration` stops us exactly at the stopping point.
    if (p.autoBraking) desired = std::min(desired, std::sqrt(2.0f * p.acceleration * toGo));
    a.currentSpeed = MoveTowards(a.currentSpeed, desired, p.acceleration * dt);
  } else {
    // Without a positive acceleration the speed is reached at once and there is no braking curve.
    a.currentSpeed = desired;
  }

  const auto& corners = a.path.corners;
  if (a.nextCorner < corners.size()) {
    const Vec3 desired = (corners[a.nextCorner] - s.position).Normalized() * a.currentSpeed;
    Vec3 avoided;
    // When avoidance barely changes the velocity, by 1 mm/s or less, the exact corner walk below
    // is used instead.
    if (Avoid(a, desired, &avoided) && (avoided - desired).SqrMagnitude() > 1e-6f) {
      const Vec3 from = s.position;
      Steer(a, avoided, dt, toGo);
      const Vec3 moved = s.position - from;
      // Taken from the distance really covered, so an agent held back by an edge shows its true
      // speed and not the one it wanted.
      s.velocity = moved * (1.0f / dt);
      // If Steer asked for a new plan, the infinite distance it set must stand.
      if (!s.pathPending) s.remainingDistance = RemainingAlongPath(a);
      if (!s.pathPending && s.remainingDistance - p.stoppingDistance <= kArriveEpsilon) Arrive(a);
      const Vec3 flatMove{moved.x, 0.0f, moved.z};
      if (flatMove.SqrMagnitude() > kEpsilon) {
        s.rotation =
            Quat::RotateTowards(s.rotation, Quat::LookRotation(flatMove), p.angularSpeed * dt);
      }
      TrackProgress(a, dt);
      return;
    }
  }

  // Walk along the corners, turning at each, never past the stopping point.
  float travel = std::min(a.currentSpeed * dt, toGo);
  const Vec3 start = s.position;
  Vec3 pos = s.position;
  const auto& c = a.path.corners;
  while (travel > 0.0f && a.nextCorner < c.size()) {
    Vec3 to = c[a.nextCorner] - pos;
    float d = to.Magnitude();
    // Also takes corners at zero distance, so the division below runs only when d is greater than
    // travel and therefore positive.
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

  // Faces the next corner, even just after passing one. Past the last corner the direction of this
  // update's movement is used.
  Vec3 heading = a.nextCorner < c.size() ? c[a.nextCorner] - pos : pos - start;
  heading = heading.Normalized();
  if (s.remainingDistance - p.stoppingDistance <= kArriveEpsilon) {
    Arrive(a);
  } else {
    s.velocity = heading * a.currentSpeed;
  }
  // Only the horizontal part turns the agent, so it stays upright on slopes. At 120 degrees per
  // second and a dt of 0.05 it turns at most 6 degrees.
  Vec3 flat{heading.x, 0.0f, heading.z};
  if (flat.SqrMagnitude() > kEpsilon) {
    s.rotation = Quat::RotateTowards(s.rotation, Quat::LookRotation(flat), p.angularSpeed * dt);
  }
  TrackProgress(a, dt);
}

void NavAgentSim::Update(float dt) {
  // Must come before the loop below, so that plans start from positions on the new mesh and no
  // agent walks a path made on the old one.
  if (mesh_.Revision() != meshRevision_) {
    meshRevision_ = mesh_.Revision();
    for (Slot& slot : slots_) {
      if (slot.alive) PlaceOnMesh(slot.agent);
    }
  }
  // Agents move in slot order, so later ones avoid the positions and velocities that earlier ones
  // have already reached in this update.
  for (Slot& slot : slots_) {
    if (!slot.alive) continue;
    Agent& a = slot.agent;
    if (a.state.pathPending) Plan(a);
    Move(a, dt);
  }
}

}  // namespace engine
