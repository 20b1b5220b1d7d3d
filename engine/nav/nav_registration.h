// Registers the navigation component (NavAgent) and the NavPathStatus enum with the registry.
#pragma once

namespace engine {

void RegisterNavComponents();

}  // namespace engine
