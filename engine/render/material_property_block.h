// MaterialPropertyBlock: per-renderer overrides of material values (colours and floats by
// property name) that leave the shared material untouched. The game sets "_BaseColor" on it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view name, Color value);
  // Color::Clear() when the block holds no such colour.
  Color GetColor(std::string_view name) const;
  bool HasColor(std::string_view name) const;

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;  // 0 when unset
  bool HasFloat(std::string_view name) const;

  void Clear();
  bool isEmpty() const { return colors_.empty() && floats_.empty(); }

 private:
  // A block holds a handful of entries: a flat list beats a map here.
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
