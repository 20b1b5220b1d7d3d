// NavAgentSim: agents that walk a NavMesh. Each agent follows the corners of a straight path at
// its speed, accelerating and braking, turning its facing toward where it goes, and stops once
// it is within its stopping distance of the end of the path.
//
// Paths are computed in the next Update after SetDestination, before that tick's move, so
// `pathPending` is true from SetDestination until the next Update, and code written as
//
//   if (!s.pathPending && s.remainingDistance <= params.stoppingDistance) { /* arrived */ }
//
// reads arrival as on the engine the game was made on. remainingDistance is infinite while a path
// is pending or when no path could be found, and 0 with no destination. A destination that no
// path fully reaches gives a partial path to the nearest reachable point, and the agent "arrives"
// there.
//
// Destinations off the mesh are snapped to the nearest mesh point within
// `destinationSnapDistance`; farther ones are refused with a log line and leave the agent's
// current path as it was. Updates are deterministic and allocate nothing once every agent has had
// a path.
//
// Local avoidance (Detour's obstacle-avoidance sampler from DetourCrowd): an agent with a radius
// above 0 steers around the other agents and the obstacle circles (SetObstacles: characters that
// are not agents) near it. It yields to agents of equal or lower `avoidancePriority` (lower is
// more important) and walks through less important ones, which yield to it. A lone agent follows
// its path corner to corner exactly. A steered agent that would cross the mesh edge stops at it;
// one whose straight way to its next corner is blocked plans again. A blocked agent (no progress
// along its path for `kBlockedReplanSeconds`) plans a new path from where it stands; one that
// stays blocked near its end (within `kBlockedArriveRadii` radii of it) for
// `kBlockedArriveSeconds` arrives where it is, so two agents sent to one point never wait for
// each other for ever.
//
// The sim keeps a reference to its mesh, which must outlive it. When the mesh is rebuilt the
// next Update puts every agent back on it and re-plans their paths.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

// Index plus generation: a removed agent's id stays stale even once its slot is reused.
struct NavAgentId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names an agent
  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const NavAgentId&) const = default;
};

struct NavAgentParams {
  float speed = 3.5f;
  float acceleration = 8.0f;    // m/s²; 0 or less reaches speed at once and stops dead
  float angularSpeed = 120.0f;  // degrees per second the facing turns
  float stoppingDistance = 0.0f;
  bool autoBraking = true;     // slow down to stop at the end instead of overshooting into it
  float radius = 0.5f;         // for avoidance; 0 switches it off
  int avoidancePriority = 50;  // 0 most important .. 99 least
};

// A character that is not an agent, for agents to steer around.
struct NavObstacleCircle {
  Vec3 position;
  Vec3 velocity;
  float radius = 0.5f;
};

struct NavAgentState {
  Vec3 position;
  Vec3 velocity;
  Quat rotation;
  Vec3 destination;  // as snapped onto the mesh
  float remainingDistance = 0.0f;
  bool pathPending = false;
  bool hasPath = false;
  bool isStopped = false;
  bool isOnNavMesh = false;
  NavPathStatus pathStatus = NavPathStatus::Invalid;
};

struct NavAgentSimSettings {
  // How far a destination may be from the mesh and still be snapped onto it.
  float destinationSnapDistance = 5.0f;
  // How far an agent's position (AddAgent, Warp, a rebuilt mesh) may be from the mesh.
  float placementSnapDistance = 2.0f;
};

class NavAgentSim {
 public:
  static constexpr float kBlockedReplanSeconds = 1.0f;
  static constexpr float kBlockedArriveSeconds = 3.0f;
  static constexpr float kBlockedArriveRadii = 4.0f;
  // Others farther than this many radii take no part in an agent's avoidance.
  static constexpr float kNeighbourRadii = 12.0f;
  static constexpr int kMaxNeighbours = 16;

  explicit NavAgentSim(const NavMesh& mesh, NavAgentSimSettings settings = {});
  ~NavAgentSim();
  NavAgentSim(const NavAgentSim&) = delete;
  NavAgentSim& operator=(const NavAgentSim&) = delete;

  // Places a new agent at the mesh point nearest `position`. Off the mesh it is still created,
  // not on the mesh (it stands still and refuses destinations) until a Warp or rebuilt mesh
  // puts it on.
  NavAgentId AddAgent(Vec3 position, const NavAgentParams& params = {});
  void RemoveAgent(NavAgentId id);
  bool IsAlive(NavAgentId id) const;
  int AgentCount() const { return aliveCount_; }

  // Calls with a stale or null id do nothing and return false / defaults.
  bool SetDestination(NavAgentId id, Vec3 destination);
  // Drops the path and the destination; the agent stops where it is.
  void ResetPath(NavAgentId id);
  // Teleports onto the mesh point nearest `position` and drops the path. False, with a log
  // line, when no mesh point is near enough; the agent is then left as it was.
  bool Warp(NavAgentId id, Vec3 position);
  // A stopped agent keeps its path but does not move until it is resumed.
  void SetStopped(NavAgentId id, bool stopped);
  void SetRotation(NavAgentId id, Quat rotation);
  bool SetParams(NavAgentId id, const NavAgentParams& params);
  NavAgentParams Params(NavAgentId id) const;
  NavAgentState State(NavAgentId id) const;
  // The current path's corners, from the point it was planned at; empty for a stale id.
  std::span<const Vec3> PathCorners(NavAgentId id) const;

  // The obstacle circles for the next Updates (copied).
  void SetObstacles(std::span<const NavObstacleCircle> obstacles);

  // Plans pending paths, then moves every agent by `dt` seconds.
  void Update(float dt);

 private:
  struct Agent {
    NavAgentParams params;
    NavAgentState state;
    NavPath path;
    std::vector<float> lengthAfter;  // path length from corner i to the end
    size_t nextCorner = 0;
    float currentSpeed = 0.0f;
    bool hasDestination = false;
    bool refusalLogged = false;  // one log line per run of refused destinations
    float bestRemaining = 0.0f;  // least remaining distance since the last progress
    float blockedTime = 0.0f;    // seconds without progress
    float replanTimer = 0.0f;    // blocked seconds since the last plan
  };
  struct Slot {
    uint32_t generation = 0;
    bool alive = false;
    Agent agent;
  };

  Agent* Find(NavAgentId id);
  const Agent* Find(NavAgentId id) const;
  void Plan(Agent& a);
  void Move(Agent& a, float dt);
  void Arrive(Agent& a);
  void PlaceOnMesh(Agent& a);
  float RemainingAlongPath(const Agent& a) const;
  // The velocity that avoids the neighbours; false when none is near (walk the path as is).
  bool Avoid(const Agent& a, Vec3 desired, Vec3* out);
  // Free steering by `velocity` on the mesh; false when the mesh edge stopped it.
  bool Steer(Agent& a, Vec3 velocity, float dt, float maxTravel);
  void TrackProgress(Agent& a, float dt);

  struct Avoidance;
  std::unique_ptr<Avoidance> avoidance_;
  std::vector<NavObstacleCircle> obstacles_;

  const NavMesh& mesh_;
  NavAgentSimSettings settings_;
  uint32_t meshRevision_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  int aliveCount_ = 0;
};

}  // namespace engine
