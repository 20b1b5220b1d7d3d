// Registry entries of the navigation layer.
#include "engine/nav/nav_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"

namespace engine {

// Makes the agent and obstacle components and the path status enum reachable by string name
// through the component registry. Tuning values go in as raw fields, which is enough because the
// navigation service compares an agent's parameters with the last ones sent during its per-frame
// phase. Switches such as isStopped pair a getter with a setter, while state the agent works out
// has a getter alone. SetDestination and Warp sit in lambdas that return nothing, whatever the
// agent's own methods return.
void RegisterNavComponents() {
  RegisterEnum<NavPathStatus>("NavPathStatus", {{"Invalid", NavPathStatus::Invalid},
                                                {"Partial", NavPathStatus::Partial},
                                                {"Complete", NavPathStatus::Complete}});
  ComponentRegistry::Get()
      .Register<NavAgent>("NavAgent")
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("speed", &NavAgent::speed)
      .Field("angularSpeed", &NavAgent::angularSpeed)
      .Field("acceleration", &NavAgent::acceleration)
      .Field("stoppingDistance", &NavAgent::stoppingDistance)
      .Field("autoBraking", &NavAgent::autoBraking)
      .Field("updateRotation", &NavAgent::updateRotation)
      .Field("radius", &NavAgent::radius)
      .Field("avoidancePriority", &NavAgent::avoidancePriority)
      .Property("isStopped", &NavAgent::isStopped, &NavAgent::SetIsStopped)
      .Derived("remainingDistance", &NavAgent::remainingDistance)
      .Derived("pathPending", &NavAgent::pathPending)
      .Derived("hasPath", &NavAgent::hasPath)
      .Derived("pathStatus", &NavAgent::pathStatus)
      .Derived("velocity", &NavAgent::velocity)
      .Derived("destination", &NavAgent::destination)
      .Method("SetDestination", [](NavAgent& a, Vec3 target) { a.SetDestination(target); })
      .Method("Warp", [](NavAgent& a, Vec3 position) { a.Warp(position); })
      .Method("ResetPath", &NavAgent::ResetPath);
  // A raw radius field is enough, since the service reads it afresh whenever it builds the
  // avoidance circles.
  ComponentRegistry::Get()
      .Register<NavObstacle>("NavObstacle")
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("radius", &NavObstacle::radius);
}

}  // namespace engine
