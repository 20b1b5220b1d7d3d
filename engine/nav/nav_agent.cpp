// NavAgent: the component face of an agent in the NavigationService's simulation.
#include "engine/nav/nav_agent.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/navigation_service.h"

namespace engine {
namespace {

// Passes a component's calls on to its agent in the navigation simulation and reads the results
// back. Most calls first check that slot_ holds a place in the service's list and then look up the
// service through the current world. When either is absent, reads describe an agent standing at
// its transform, and commands do nothing or return false. Enabling adds the component to the
// service and disabling removes it.
NavigationService* Service() {
  World* w = World::Current();
  return w ? w->FindService<NavigationService>() : nullptr;
}

}  // namespace

// updateRotation is left out: it concerns the transform, while the simulation turns its own
// rotation regardless.
NavAgentParams NavAgent::Params() const {
  NavAgentParams p;
  p.speed = speed;
  p.angularSpeed = angularSpeed;
  p.acceleration = acceleration;
  p.stoppingDistance = stoppingDistance;
  p.autoBraking = autoBraking;
  p.radius = radius;
  p.avoidancePriority = avoidancePriority;
  return p;
}

NavAgentState NavAgent::State() const {
  NavigationService* s = slot_ >= 0 ? Service() : nullptr;
  if (!s) {
    NavAgentState standing;
    standing.position = transform().position();
    // With the destination equal to the position, an agent outside the simulation does not seem to
    // be heading anywhere.
    standing.destination = standing.position;
    return standing;
  }
  return s->sim().State(id_);
}

bool NavAgent::SetDestination(Vec3 target) {
  NavigationService* s = slot_ >= 0 ? Service() : nullptr;
  if (!s) {
    LogWarning("NavAgent '" + name() + "': SetDestination needs an active agent on the mesh");
    return false;
  }
  // The simulation snaps the target to the mesh during the call, so the build request has to come
  // before it.
  s->EnsureBuilt();
  // Fields changed this frame apply to the path planned for this destination.
  s->sim().SetParams(id_, Params());
  // Keeps the record of what the simulation holds in step with the SetParams call just made.
  sentParams_ = Params();
  return s->sim().SetDestination(id_, target);
}

Vec3 NavAgent::destination() const {
  return State().destination;
}
float NavAgent::remainingDistance() const {
  return State().remainingDistance;
}
bool NavAgent::pathPending() const {
  return State().pathPending;
}
bool NavAgent::hasPath() const {
  return State().hasPath;
}
NavPathStatus NavAgent::pathStatus() const {
  return State().pathStatus;
}
Vec3 NavAgent::velocity() const {
  return State().velocity;
}
bool NavAgent::isOnNavMesh() const {
  return State().isOnNavMesh;
}

// The flag is stored even without a service, so isStopped() reports the last request while the
// agent is disabled.
void NavAgent::SetIsStopped(bool stopped) {
  stopped_ = stopped;
  if (NavigationService* s = slot_ >= 0 ? Service() : nullptr) s->sim().SetStopped(id_, stopped);
}

bool NavAgent::Warp(Vec3 position) {
  NavigationService* s = slot_ >= 0 ? Service() : nullptr;
  if (!s) {
    LogWarning("NavAgent '" + name() + "': Warp needs an active agent");
    return false;
  }
  s->EnsureBuilt();
  if (!s->sim().Warp(id_, position)) return false;
  Transform& t = transform();
  // The simulation may have snapped the requested point to the mesh, so its resulting position is
  // read back instead of using the argument.
  t.SetPosition(s->sim().State(id_).position);
  // Recorded from the transform after the write, so the values are the ones the transform itself
  // reports.
  writtenPosition_ = t.position();
  writtenRotation_ = t.rotation();
  written_ = true;
  return true;
}

void NavAgent::ResetPath() {
  if (NavigationService* s = slot_ >= 0 ? Service() : nullptr) s->sim().ResetPath(id_);
}

void NavAgent::OnEnable() {
  if (NavigationService* s = NavigationService::Current()) s->Add(*this);
}

void NavAgent::OnDisable() {
  if (NavigationService* s = Service()) s->Remove(*this);
}

}  // namespace engine
