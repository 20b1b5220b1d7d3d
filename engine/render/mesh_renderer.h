// MeshRenderer: draws one primitive shape with a material colour, optionally overridden per
// renderer by a MaterialPropertyBlock. Headless it only holds what the desktop client draws.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material_property_block.h"

namespace engine {

// Unit-sized shapes centred on the object (Plane is 10x10 in x/z, Quad 1x1 facing -z).
enum class PrimitiveShape { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class MeshRenderer : public Component {
 public:
  // The property the game tints renderers with.
  static constexpr const char* kBaseColor = "_BaseColor";

  PrimitiveShape shape = PrimitiveShape::Cube;
  Color color = Color::White();  // the material's base colour
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;

  // The block is copied in, as a renderer keeps its own overrides.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }

  // What the client draws: the block's _BaseColor when set, else the material colour.
  Color drawColor() const {
    return block_.HasColor(kBaseColor) ? block_.GetColor(kBaseColor) : color;
  }
  bool castsShadows() const { return shadowCastingMode != ShadowCastingMode::Off; }

 private:
  MaterialPropertyBlock block_;
};

}  // namespace engine
