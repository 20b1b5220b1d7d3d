// Registers the input components and the KeyCode enum with the component registry.
#pragma once

namespace engine {

void RegisterInputComponents();

}  // namespace engine
