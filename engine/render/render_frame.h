// RenderFrame: everything the desktop client needs to draw one frame, gathered from the world's
// active renderers, lights, lines, particle effects and main camera. Plain data: the client turns
// it into OpenGL calls and never reaches back into components.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

class World;

struct MeshDraw {
  PrimitiveShape shape = PrimitiveShape::Cube;
  Mat4 model;
  Color color;  // the renderer's draw colour (property block first)
  bool castShadows = true;
  bool receiveShadows = true;
  bool shadowsOnly = false;  // casts a shadow but is not drawn
};

struct LightDraw {
  LightType type = LightType::Directional;
  Vec3 position;
  Vec3 direction;  // where a directional light shines
  Color color;
  float intensity = 1;
  float range = 10;
  LightShadows shadows = LightShadows::None;
};

struct LineDraw {
  std::vector<Vec3> points;  // world space
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color color;
  bool loop = false;
};

struct ParticleDraw {
  Vec3 position;
  bool emitting = false;
};

struct RenderFrame {
  bool hasCamera = false;
  Mat4 view;
  Mat4 projection;
  Vec3 cameraPosition;
  Color clearColor;
  std::vector<MeshDraw> meshes;
  std::vector<LightDraw> lights;
  std::vector<LineDraw> lines;
  std::vector<ParticleDraw> particles;  // effects with live particles
};

// Enabled components on active objects only. `aspect` > 0 overrides the camera's own, for a
// window whose shape differs from the device screen.
RenderFrame BuildRenderFrame(const World& world, float aspect = 0);

}  // namespace engine
