// Registers the animation components (Animator) with the component registry.
#pragma once

namespace engine {

void RegisterAnimComponents();

}  // namespace engine
