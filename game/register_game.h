// Registers every game and service component type with the component registry.
#pragma once

namespace woodyard {

void RegisterGameComponents();

}  // namespace woodyard
