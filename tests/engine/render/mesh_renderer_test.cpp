// MeshRenderer colours and the render frame the desktop client draws from.
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_frame.h"

namespace engine {
namespace {

// The two colours differ in red, green and blue, so a check cannot pass with the wrong one.
constexpr Color kMaterial{0.2f, 0.4f, 0.6f, 1.0f};
constexpr Color kTint{1.0f, 0.0f, 0.0f, 1.0f};

TEST(MeshRendererTest, PropertyBlockBaseColourWinsOverTheMaterialColour) {
  World world;
  auto* r = world.CreateObject("Crate")->AddComponent<MeshRenderer>();
  r->color = kMaterial;
  EXPECT_EQ(r->drawColor(), kMaterial);

  // Another property in the block does not count as a colour override.
  MaterialPropertyBlock block;
  // The block is not empty here, so the override has to depend on the base colour entry itself and
  // not on whether a block is set.
  block.SetFloat("_Smoothness", 0.5f);
  block.SetColor("_EmissionColor", kTint);
  r->SetPropertyBlock(block);
  EXPECT_EQ(r->drawColor(), kMaterial);

  block.SetColor(MeshRenderer::kBaseColor, kTint);
  EXPECT_EQ(r->drawColor(), kMaterial) << "the renderer keeps its own copy of the block";
  r->SetPropertyBlock(block);
  EXPECT_EQ(r->drawColor(), kTint);
  EXPECT_EQ(r->color, kMaterial) << "the material colour is left alone";

  // The usual read-modify-write round trip keeps the other entries.
  MaterialPropertyBlock read;
  r->GetPropertyBlock(read);
  EXPECT_EQ(read.GetColor(MeshRenderer::kBaseColor), kTint);
  EXPECT_EQ(read.GetFloat("_Smoothness"), 0.5f);
  // This edits only the local copy. The renderer changes when the whole block is handed back on
  // the next line.
  read.SetColor(MeshRenderer::kBaseColor, Color::Black());
  r->SetPropertyBlock(read);
  EXPECT_EQ(r->drawColor(), Color::Black());

  r->SetPropertyBlock(MaterialPropertyBlock{});
  EXPECT_EQ(r->drawColor(), kMaterial) << "an empty block removes the override";
}

TEST(MeshRendererTest, UnsetPropertiesReadAsClearAndZero) {
  MaterialPropertyBlock block;
  EXPECT_TRUE(block.isEmpty());
  EXPECT_FALSE(block.HasColor("_BaseColor"));
  // A missing colour and one set to clear read the same, so HasColor is what tells them apart.
  EXPECT_EQ(block.GetColor("_BaseColor"), Color::Clear());
  EXPECT_EQ(block.GetFloat("_Cutoff"), 0.0f);
  block.SetColor("_BaseColor", kTint);
  // Setting a name again replaces its value instead of keeping the first.
  block.SetColor("_BaseColor", kMaterial);
  EXPECT_EQ(block.GetColor("_BaseColor"), kMaterial);
  block.Clear();
  EXPECT_TRUE(block.isEmpty());
}

TEST(RenderFrameTest, GathersOnlyEnabledComponentsOnActiveObjects) {
  World world;
  GameObject* a = world.CreateObject("A");
  a->transform().SetPosition({1, 2, 3});
  auto* shown = a->AddComponent<MeshRenderer>();
  shown->shape = PrimitiveShape::Sphere;
  MaterialPropertyBlock block;
  block.SetColor(MeshRenderer::kBaseColor, kTint);
  shown->SetPropertyBlock(block);
  // Each exclusion gets its own object: here the component is off while its object is active, and
  // below the object is off while its component is enabled.
  world.CreateObject("Disabled")->AddComponent<MeshRenderer>()->SetEnabled(false);
  GameObject* hidden = world.CreateObject("Hidden");
  hidden->AddComponent<MeshRenderer>();
  hidden->SetActive(false);

  GameObject* line = world.CreateObject("Line");
  // The offset makes local and world points differ: local (1, 0, 0) must come out as (1, 0, 5).
  line->transform().SetPosition({0, 0, 5});
  auto* lr = line->AddComponent<LineRenderer>();
  lr->useWorldSpace = false;
  lr->positions = {{0, 0, 0}, {1, 0, 0}};
  // A line without points is left out of the frame, though its component is enabled.
  world.CreateObject("EmptyLine")->AddComponent<LineRenderer>();

  world.CreateObject("Sparks")->AddComponent<ParticleEffect>();  // plays on awake
  world.BeginBatch();  // as a scene loads: fields are set before OnEnable
  world.CreateObject("Idle")->AddComponent<ParticleEffect>()->playOnAwake = false;
  world.EndBatch();

  RenderFrame frame = BuildRenderFrame(world);
  // A world without a camera still yields a frame with its lists filled, so the drawing side has
  // to look at this flag.
  EXPECT_FALSE(frame.hasCamera);
  ASSERT_EQ(frame.meshes.size(), 1u);
  EXPECT_EQ(frame.meshes[0].shape, PrimitiveShape::Sphere);
  // The frame carries the overridden colour from the property block, not the renderer's own color
  // field.
  EXPECT_EQ(frame.meshes[0].color, kTint);
  // The model matrix takes the mesh's local origin to the object's position.
  EXPECT_EQ(frame.meshes[0].model.MultiplyPoint({0, 0, 0}), (Vec3{1, 2, 3}));
  ASSERT_EQ(frame.lines.size(), 1u);
  EXPECT_EQ(frame.lines[0].points[1], (Vec3{1, 0, 5})) << "local points come out in world space";
  // Two effects exist, but the idle one is not playing and adds no entry.
  EXPECT_EQ(frame.particles.size(), 1u);
}

}  // namespace
}  // namespace engine
