// RegisterEngineComponents: registers the engine's own component types, enums and structs with
// the component registry, under the names scene files use (BoxCollider, Rigidbody, MeshRenderer,
// Camera, Canvas, Text, Button, ...). The application calls it once at start, before game code
// registers its own types.
#pragma once

namespace engine {

void RegisterEngineComponents();

}  // namespace engine
