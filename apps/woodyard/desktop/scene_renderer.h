// SceneRenderer: draws an engine::RenderFrame with OpenGL 3.3 core: the primitive meshes lit by
// the first directional light (ambient plus diffuse, with a shadow map when the light's shadows
// are Hard or Soft), line renderers as camera-facing ribbons and live particle effects as small
// markers. Without a camera it looks at the origin from above and behind, so a scene is still
// visible while its camera is missing.
//
// Built and used on the thread that owns the GL context; it owns every GL object it makes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/render_frame.h"

namespace woodyard::desktop {

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // False when a shader did not compile (logged); Draw then only clears.
  bool ok() const { return ok_; }

  // Renders into the bound framebuffer, `width` x `height` pixels.
  void Draw(const engine::RenderFrame& frame, int width, int height);

 private:
  struct Mesh {
    uint32_t vao = 0;
    uint32_t vbo = 0;
    uint32_t ibo = 0;
    int indexCount = 0;
    engine::Vec3 boundsMin;
    engine::Vec3 boundsMax;
  };
  struct ShadowView {
    bool enabled = false;
    bool soft = false;
    engine::Mat4 viewProjection;
  };

  void DrawShadowMap(const engine::RenderFrame& frame, ShadowView& shadow,
                     const engine::LightDraw& light);
  void DrawMeshes(const engine::RenderFrame& frame, const engine::Mat4& viewProjection,
                  engine::Vec3 eye, const engine::LightDraw* light, const ShadowView& shadow);
  void DrawLines(const engine::RenderFrame& frame, const engine::Mat4& viewProjection,
                 engine::Vec3 eye);
  void DrawParticles(const engine::RenderFrame& frame, const engine::Mat4& viewProjection,
                     engine::Vec3 eye);

  bool ok_ = false;
  uint32_t litProgram_ = 0;
  uint32_t depthProgram_ = 0;
  std::array<Mesh, 6> meshes_{};  // by PrimitiveShape
  uint32_t shadowFbo_ = 0;
  uint32_t shadowTexture_ = 0;
  uint32_t lineVao_ = 0;
  uint32_t lineVbo_ = 0;
  std::vector<float> lineScratch_;
};

}  // namespace woodyard::desktop
