// StartupHooks: the before-first-scene list.
#include "engine/core/startup_hooks.h"

#include <vector>

namespace engine {
namespace {

std::vector<std::function<void(World&)>>& Hooks() {
  static std::vector<std::function<void(World&)>> hooks;
  return hooks;
}

}  // namespace

void StartupHooks::RegisterBeforeFirstScene(std::function<void(World&)> hook) {
  Hooks().push_back(std::move(hook));
}

// Hooks run in the order they were registered. One must not register another from here, since
// push_back may reallocate the vector being walked.
void StartupHooks::RunBeforeFirstScene(World& world) {
  for (const auto& hook : Hooks()) hook(world);
}

}  // namespace engine
