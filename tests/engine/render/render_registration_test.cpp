// Render components built from a scene file through the registry.
#include "engine/render/render_registration.h"

#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/virtual_camera.h"

namespace engine {
namespace {

// Loads small JSON scenes through SceneLoader and checks the render components that come out.
// RegisterRenderComponents has to run before the load, because the "type" names in the scene are
// resolved through the registry. The tests then read the results in two ways: directly from the
// C++ fields, and by name through ComponentTypeInfo.
class RenderRegistrationTest : public ::testing::Test {
 protected:
  // Runs before each test, so registration is repeated when several tests share a process.
  void SetUp() override { RegisterRenderComponents(); }

  bool Load(const char* text) {
    return SceneLoader::LoadJson(world_, world_.activeScene(), Json::parse(text), "render.json");
  }
  // Child objects are reached with a slash path such as "Fire/Sparks". The result is null when no
  // object has that path.
  template <class T>
  T* Find(const char* path) {
    GameObject* o = world_.FindObject(path, true);
    return o ? o->GetComponent<T>() : nullptr;
  }

  World world_;
};

TEST_F(RenderRegistrationTest, SceneFieldsReachTheComponents) {
  ASSERT_TRUE(Load(R"({ "name": "Render", "objects": [
    { "name": "Player", "position": [2, 0, 3] },
    { "name": "Main Camera", "tag": "MainCamera",
      "components": [ { "type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.5 } ] },
    { "name": "Follow Cam", "components": [ { "type": "VirtualCamera",
        "follow": { "ref": "Player" }, "lookAt": { "ref": "Player" }, "offset": [0, 8, -6],
        "fieldOfView": 35, "priority": 20 } ] },
    { "name": "Crate", "components": [ { "type": "MeshRenderer", "shape": "Cylinder",
        "color": "#FF8000", "shadowCastingMode": "Off", "receiveShadows": false } ] },
    { "name": "Hidden", "components": [ { "type": "MeshRenderer", "enabled": false } ] },
    { "name": "Sun", "components": [ { "type": "Light", "shadows": "Soft" } ] },
    { "name": "Lamp", "components": [ { "type": "Light", "lightType": "Point", "range": 4 } ] },
    { "name": "Path", "components": [ { "type": "LineRenderer",
        "positions": [[0, 0, 0], [1, 0, 0], [1, 0, 1]], "startWidth": 0.2, "endWidth": 0.05 } ] },
    { "name": "Smoke", "components": [ { "type": "ParticleEffect", "mainDuration": 2,
        "loop": false, "playOnAwake": true } ] }
  ]})"));
  // One step lets the camera brain apply the follow shot to the main camera. The first shot cuts
  // in without a blend, so a single step is enough.
  world_.Step(1.0f / 60);

  auto* crate = Find<MeshRenderer>("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->shape, PrimitiveShape::Cylinder);
  // Hex 80 is 128, hence 128/255 for green. The text gives no alpha, which loads as 1.
  EXPECT_EQ(crate->color, (Color{1, 128.0f / 255, 0, 1}));
  EXPECT_FALSE(crate->castsShadows());
  EXPECT_FALSE(crate->receiveShadows);
  EXPECT_FALSE(Find<MeshRenderer>("Hidden")->enabled());

  EXPECT_EQ(Find<Light>("Sun")->shadows, LightShadows::Soft);
  // Sun names no lightType, so this checks the default. The kind of light has its own key because
  // "type" already names the component.
  EXPECT_EQ(Find<Light>("Sun")->type, LightType::Directional);
  EXPECT_EQ(Find<Light>("Lamp")->type, LightType::Point);
  EXPECT_EQ(Find<Light>("Lamp")->range, 4.0f);

  auto* path = Find<LineRenderer>("Path");
  EXPECT_EQ(path->positionCount(), 3);
  EXPECT_EQ(path->endWidth, 0.05f);
  auto* smoke = Find<ParticleEffect>("Smoke");
  EXPECT_TRUE(smoke->isPlaying());
  EXPECT_FALSE(smoke->loop);

  Camera* cam = Camera::main();
  // The camera is found by its "MainCamera" tag, which the scene sets on the object and not on the
  // component.
  ASSERT_EQ(cam, Find<Camera>("Main Camera"));
  EXPECT_EQ(cam->nearClipPlane, 0.5f);
  // Player (2, 0, 3) plus offset (0, 8, -6) gives (2, 8, -3).
  EXPECT_EQ(cam->transform().position(), (Vec3{2, 8, -3})) << "driven by the follow shot";
  // The shot's 35 replaces the 50 that the scene gave the camera, while the near plane keeps its
  // own 0.5.
  EXPECT_EQ(cam->fieldOfView, 35);

  const ComponentTypeInfo* type = ComponentRegistry::Get().Find("VirtualCamera");
  ASSERT_NE(type, nullptr);
  auto* shot = Find<VirtualCamera>("Follow Cam");
  EXPECT_EQ(type->ReadField(*shot, "isLive"), Json(true));
  // An object reference reads back in the same {"ref": path} form that the scene file uses.
  EXPECT_EQ(type->ReadField(*shot, "follow"), (Json{{"ref", "Player"}}));
}

TEST_F(RenderRegistrationTest, BadEnumNamesFailTheLoadWithThePath) {
  // Must exist before the load, so that the messages logged during it are captured.
  LogCapture capture;
  EXPECT_FALSE(Load(R"({ "name": "Bad", "objects": [
    { "name": "Crate", "components": [ { "type": "MeshRenderer", "shape": "Teapot" } ] } ]})"));
  EXPECT_TRUE(capture.Contains("render.json")) << "the line names the file";
  EXPECT_TRUE(capture.Contains("shape"));
  EXPECT_TRUE(capture.Contains("Teapot"));
}

TEST_F(RenderRegistrationTest, MethodsAndDerivedValuesForBindingsAndScenarios) {
  ASSERT_TRUE(Load(R"({ "name": "Fx", "objects": [
    { "name": "Fire", "components": [ { "type": "ParticleEffect" } ],
      "children": [ { "name": "Sparks", "components": [ { "type": "ParticleEffect" } ] } ] },
    { "name": "Tinted", "components": [ { "type": "MeshRenderer", "color": [0, 0, 1] } ] }
  ]})"));
  const ComponentTypeInfo* fx = ComponentRegistry::Get().Find("ParticleEffect");
  auto* fire = Find<ParticleEffect>("Fire");
  auto* sparks = Find<ParticleEffect>("Fire/Sparks");
  std::string error;
  // With an empty argument list Stop falls back on its defaults, which include the children.
  ASSERT_TRUE(fx->InvokeMethod(*fire, "Stop", Json::array(), error)) << error;
  EXPECT_FALSE(sparks->isPlaying()) << "a bound Stop takes the children along";
  EXPECT_EQ(fx->ReadField(*fire, "isPlaying"), Json(false));

  const ComponentTypeInfo* mr = ComponentRegistry::Get().Find("MeshRenderer");
  auto* tinted = Find<MeshRenderer>("Tinted");
  MaterialPropertyBlock block;
  // The block overrides the colour used for drawing and leaves the component's own field alone:
  // drawColor becomes red while color stays the blue from the scene.
  block.SetColor(MeshRenderer::kBaseColor, Color{1, 0, 0});
  tinted->SetPropertyBlock(block);
  EXPECT_EQ(mr->ReadField(*tinted, "drawColor"), FieldCodec<Color>::Read(Color{1, 0, 0}));
  EXPECT_EQ(mr->ReadField(*tinted, "color"), FieldCodec<Color>::Read(Color{0, 0, 1}));
  // drawColor is worked out from other values, so it can be read by name but a write is refused.
  EXPECT_FALSE(mr->WriteField(*tinted, "drawColor", Json::array({0, 0, 0}), error));
}

}  // namespace
}  // namespace engine
