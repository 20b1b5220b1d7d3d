// Layers: the table of named object layers (0..31) and LayerMask, a set of layers that physics
// queries and cameras filter by. The engine's layers are there from the start; game code may name
// more with Register.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;

  // -1 when no layer carries that name.
  static int NameToLayer(std::string_view name);
  // Empty when the layer has no name (or is out of range).
  static std::string LayerToName(int layer);
  // Names a layer (replacing its old name); false when the layer is out of range, the name is
  // empty, or the name already belongs to another layer.
  static bool Register(std::string name, int layer);
};

struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

  // Unknown names are skipped with a warning.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask Nothing() { return LayerMask(0u); }
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < Layers::kCount ? LayerMask(1u << layer) : LayerMask();
  }

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < Layers::kCount && (value & (1u << layer)) != 0;
  }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
  constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
  constexpr LayerMask operator~() const { return LayerMask(~value); }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
