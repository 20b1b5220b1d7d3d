// RenderFrame: gathers the draw data of a world.
#include "engine/render/render_frame.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_effect.h"

namespace engine {
namespace {

// Collects the components of each drawable type, drops those not active and enabled, and copies
// what drawing needs into a RenderFrame. The component pointers are used only while the frame is
// built; the result holds values. Without a main camera, hasCamera stays false but the lists are
// still filled.
template <class T>
std::vector<T*> Enabled(const World& world) {
  std::vector<T*> all;
  world.FindObjectsOfType<T>(all);
  std::erase_if(all, [](T* c) { return !c->isActiveAndEnabled(); });
  return all;
}

}  // namespace

RenderFrame BuildRenderFrame(const World& world, float aspect) {
  RenderFrame frame;
  if (Camera* camera = Camera::main()) {
    frame.hasCamera = true;
    frame.view = camera->viewMatrix();
    // An aspect of 0, the default, or below falls back to the camera's own.
    float a = aspect > 0 ? aspect : camera->aspect();
    frame.projection =
        Mat4::Perspective(camera->fieldOfView, a, camera->nearClipPlane, camera->farClipPlane);
    frame.cameraPosition = camera->transform().position();
    frame.clearColor = camera->backgroundColor;
  }
  for (MeshRenderer* r : Enabled<MeshRenderer>(world)) {
    // Braces fill MeshDraw by member order, so reordering its fields means changing this line too.
    // A ShadowsOnly renderer sets both castShadows and shadowsOnly.
    frame.meshes.push_back({r->shape, r->transform().localToWorldMatrix(), r->drawColor(),
                            r->castsShadows(), r->receiveShadows,
                            r->shadowCastingMode == ShadowCastingMode::ShadowsOnly});
  }
  for (Light* l : Enabled<Light>(world)) {
    const Transform& t = l->transform();
    frame.lights.push_back(
        {l->type, t.position(), t.forward(), l->color, l->intensity, l->range, l->shadows});
  }
  for (LineRenderer* l : Enabled<LineRenderer>(world)) {
    if (l->positions.empty()) continue;
    frame.lines.push_back({l->WorldPositions(), l->startWidth, l->endWidth, l->color, l->loop});
  }
  for (ParticleEffect* p : Enabled<ParticleEffect>(world)) {
    // A stopped effect is still listed, with emitting false, until its last particle has died.
    if (!p->hasLiveParticles()) continue;
    frame.particles.push_back({p->transform().position(), p->isEmitting()});
  }
  return frame;
}

}  // namespace engine
