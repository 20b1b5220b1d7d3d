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
// current path as it was. Agents have no radius of their own (the mesh is baked for one) and do
// not avoid each other. Updates are deterministic and allocate nothing once every agent has had
// a path.
//
// The sim keeps a reference to its mesh, which must outlive it. When the mesh is rebuilt the
// next Update puts every agent back on it and re-plans their paths.
#pragma once

#include <cstdint>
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
  bool autoBraking = true;  // slow down to stop at the end instead of overshooting into it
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
  explicit NavAgentSim(const NavMesh& mesh, NavAgentSimSettings settings = {});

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

  const NavMesh& mesh_;
  NavAgentSimSettings settings_;
  uint32_t meshRevision_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  int aliveCount_ = 0;
};

}  // namespace engine
