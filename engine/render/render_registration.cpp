// Registry entries of the render layer.
#include "engine/render/render_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/virtual_camera.h"

namespace engine {

// Binds the render components and their enums to the text names that scene data uses. Each enum
// gets a table of name and value pairs, and each component a chain of entries pointing at its
// members, getters or small lambdas. The strings are independent of the C++ identifiers: renaming
// a member leaves its string as it was, and changing a string breaks data that uses the old one.
void RegisterRenderComponents() {
  // The table is written by hand, so a shape added to the enum has no name here until a pair is
  // added as well.
  RegisterEnum<PrimitiveShape>("PrimitiveShape", {{"Cube", PrimitiveShape::Cube},
                                                  {"Sphere", PrimitiveShape::Sphere},
                                                  {"Capsule", PrimitiveShape::Capsule},
                                                  {"Cylinder", PrimitiveShape::Cylinder},
                                                  {"Plane", PrimitiveShape::Plane},
                                                  {"Quad", PrimitiveShape::Quad}});
  // BuildRenderFrame reduces these modes to two flags: Off casts nothing, On and TwoSided come out
  // the same, and ShadowsOnly also sets shadowsOnly.
  RegisterEnum<ShadowCastingMode>("ShadowCastingMode",
                                  {{"Off", ShadowCastingMode::Off},
                                   {"On", ShadowCastingMode::On},
                                   {"TwoSided", ShadowCastingMode::TwoSided},
                                   {"ShadowsOnly", ShadowCastingMode::ShadowsOnly}});
  RegisterEnum<LightType>("LightType",
                          {{"Directional", LightType::Directional}, {"Point", LightType::Point}});
  // The chosen value is copied as it is into LightDraw::shadows.
  RegisterEnum<LightShadows>(
      "LightShadows",
      {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});

  ComponentRegistry& registry = ComponentRegistry::Get();
  // "enabled" is bound to a getter and setter pair, so writes go through SetEnabled instead of
  // straight to a member. "drawColor" is computed and has no setter here; it differs from "color"
  // while the property block holds _BaseColor, and a write to "color" then leaves the drawn colour
  // unchanged.
  registry.Register<MeshRenderer>("MeshRenderer")
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("shape", &MeshRenderer::shape)
      .Field("color", &MeshRenderer::color)
      .Field("shadowCastingMode", &MeshRenderer::shadowCastingMode)
      .Field("receiveShadows", &MeshRenderer::receiveShadows)
      .Derived("drawColor", &MeshRenderer::drawColor);

  // "type" names the component in a scene file, so the light's type goes by "lightType".
  registry.Register<Light>("Light")
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("lightType", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength);

  // Scene bindings act on the whole effect tree, as the one-argument calls do.
  registry.Register<ParticleEffect>("ParticleEffect")
      .Field("mainDuration", &ParticleEffect::mainDuration)
      .Field("loop", &ParticleEffect::loop)
      .Field("playOnAwake", &ParticleEffect::playOnAwake)
      .Field("startLifetime", &ParticleEffect::startLifetime)
      .Field("simulationSpeed", &ParticleEffect::simulationSpeed)
      .Field("useUnscaledTime", &ParticleEffect::useUnscaledTime)
      .Method("Play", [](ParticleEffect& p) { p.Play(); })
      .Method("Stop", [](ParticleEffect& p) { p.Stop(); })
      .Method("Pause", [](ParticleEffect& p) { p.Pause(); })
      .Method("Clear", [](ParticleEffect& p) { p.Clear(); })
      .Derived("isPlaying", &ParticleEffect::isPlaying)
      .Derived("isEmitting", &ParticleEffect::isEmitting);

  // "positions" binds the vector itself, so this route does not pass through SetPosition and its
  // range check. "positionCount" is the size of that vector and has no setter here; the count
  // follows from the points. With "useWorldSpace" false, the points are in the object's local
  // space.
  registry.Register<LineRenderer>("LineRenderer")
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("positions", &LineRenderer::positions)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("color", &LineRenderer::color)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Derived("positionCount", &LineRenderer::positionCount);

  // The clip planes and field of view feed the projection in BuildRenderFrame, and
  // "backgroundColor" becomes its clear colour. On the main camera, CameraBrain overwrites
  // "fieldOfView" in each render phase that has a live virtual camera, so a lasting change belongs
  // on the virtual camera.
  registry.Register<Camera>("Camera")
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor);

  // Changes to "priority" need no notification, since the brain compares priorities again on each
  // update. "isLive" asks the brain, so it reflects the choice made in its last update. The method
  // entry does nothing on a camera that is not active and enabled.
  registry.Register<VirtualCamera>("VirtualCamera")
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("offset", &VirtualCamera::offset)
      .Field("fieldOfView", &VirtualCamera::fieldOfView)
      .Field("priority", &VirtualCamera::priority)
      .Method("MoveToTopOfPrioritySubqueue",
              [](VirtualCamera& v) { v.MoveToTopOfPrioritySubqueue(); })
      .Derived("isLive", &VirtualCamera::isLive);
}

}  // namespace engine
