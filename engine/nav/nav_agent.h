// NavAgent: a game object that walks the navigation mesh to a destination. The NavigationService
// moves it and writes its transform (see navigation_service.h for when); the fields are read
// again every frame. Arrival reads as on the engine the game was made on:
//
//   if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance) ...
//
// While the agent is disabled or its object inactive it is off the mesh: SetDestination and Warp
// refuse (with a log line), the getters read a standing agent, and its path is dropped.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/nav_agent_sim.h"

namespace engine {

class NavAgent : public Component {
 public:
  float speed = 3.5f;
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  bool updateRotation = true;  // turn the transform toward where the agent goes
  // Local avoidance: the agent's size among other agents (0: none) and its rank, 0 most
  // important .. 99 least; it steers around agents of equal or higher rank and obstacles.
  float radius = 0.5f;
  int avoidancePriority = 50;

  // False, with a log line, when the agent is off the mesh or the point is too far from it.
  bool SetDestination(Vec3 target);
  Vec3 destination() const;
  // Along the path to the destination; infinite while planning or without a path, 0 with no
  // destination.
  float remainingDistance() const;
  bool pathPending() const;
  bool hasPath() const;
  NavPathStatus pathStatus() const;
  Vec3 velocity() const;
  bool isOnNavMesh() const;
  // A stopped agent keeps its path and stands until resumed.
  bool isStopped() const { return stopped_; }
  void SetIsStopped(bool stopped);
  // Moves the agent (and its transform) to the mesh point nearest `position`, dropping its path.
  bool Warp(Vec3 position);
  void ResetPath();

  NavAgentId agentId() const { return id_; }
  NavAgentParams Params() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationService;
  NavAgentState State() const;

  NavAgentId id_;
  int slot_ = -1;  // index in the service's agent list
  bool stopped_ = false;
  NavAgentParams sentParams_;
  Vec3 writtenPosition_;
  Quat writtenRotation_;
  bool written_ = false;
};

}  // namespace engine
