// Limits on JSON read from files and scenario lines: how deep arrays and objects may nest, so
// that the recursive walks over a value (dump, the object builder, comparisons) stay within the
// stack whatever a file holds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Far beyond any scene, template or record of the game (they nest up to 14 levels).
constexpr size_t kMaxJsonDepth = 64;

// The path ("objects[0].children[2]") of the first array or object that sits deeper than
// `maxDepth` levels (the value itself is level 1), or nullopt when none does. Walks without
// recursion, so any depth is safe to check.
std::optional<std::string> FindTooDeep(const nlohmann::json& value,
                                       size_t maxDepth = kMaxJsonDepth);

}  // namespace engine
