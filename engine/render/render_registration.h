// Registers the render components (MeshRenderer, Light, ParticleEffect, LineRenderer, Camera,
// VirtualCamera) and their enums with the component registry.
#pragma once

namespace engine {

void RegisterRenderComponents();

}  // namespace engine
