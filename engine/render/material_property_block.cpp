// MaterialPropertyBlock: named colour and float overrides.
#include "engine/render/material_property_block.h"

#include <algorithm>

namespace engine {
namespace {

// Stores colour and float overrides in two separate lists, each searched from front to back by
// exact name. The setters overwrite a match or append, which keeps a name unique within its list,
// while one name may still hold both a colour and a float.
template <class V>
auto FindEntry(V& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [name](const auto& e) { return e.first == name; });
}

}  // namespace

void MaterialPropertyBlock::SetColor(std::string_view name, Color value) {
  auto it = FindEntry(colors_, name);
  if (it != colors_.end()) {
    it->second = value;
  } else {
    // The name is copied into an owned string, so the caller's view need not outlive the call.
    colors_.emplace_back(std::string(name), value);
  }
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  auto it = FindEntry(colors_, name);
  // A stored clear colour reads the same as a missing one; HasColor tells them apart, as
  // MeshRenderer::drawColor does.
  return it != colors_.end() ? it->second : Color::Clear();
}

bool MaterialPropertyBlock::HasColor(std::string_view name) const {
  return FindEntry(colors_, name) != colors_.end();
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
  auto it = FindEntry(floats_, name);
  if (it != floats_.end()) {
    it->second = value;
  } else {
    floats_.emplace_back(std::string(name), value);
  }
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
  auto it = FindEntry(floats_, name);
  return it != floats_.end() ? it->second : 0.0f;
}

bool MaterialPropertyBlock::HasFloat(std::string_view name) const {
  return FindEntry(floats_, name) != floats_.end();
}

void MaterialPropertyBlock::Clear() {
  colors_.clear();
  floats_.clear();
}

}  // namespace engine
