// StartupHooks: work that runs once per process start before the first scene loads (persistent
// bridge objects the platform sends messages to). The executable runs them on its new world just
// before it queues the start scene; a restart runs them again, as a new process would.
#pragma once

#include <functional>

namespace engine {

class World;

class StartupHooks {
 public:
  // Registered once, from a layer's registration function; kept across restarts.
  static void RegisterBeforeFirstScene(std::function<void(World&)> hook);
  static void RunBeforeFirstScene(World& world);
};

}  // namespace engine
