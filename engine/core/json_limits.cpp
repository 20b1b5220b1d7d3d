// JSON limits: the nesting check.
#include "engine/core/json_limits.h"

#include <vector>

namespace engine {

std::optional<std::string> FindTooDeep(const nlohmann::json& value, size_t maxDepth) {
  if (!value.is_structured()) return std::nullopt;
  if (maxDepth == 0) return std::string();
  struct Level {
    const nlohmann::json* node;
    nlohmann::json::const_iterator next;
    size_t index;  // of the element `next` points at, for arrays
  };
  // Each level's `next` stays on the element being walked until the walk below it is done, so
  // the levels spell the path.
  std::vector<Level> stack{{&value, value.begin(), 0}};
  while (!stack.empty()) {
    Level& top = stack.back();
    if (top.next == top.node->end()) {
      stack.pop_back();
      if (!stack.empty()) {
        ++stack.back().next;
        ++stack.back().index;
      }
      continue;
    }
    const nlohmann::json& child = *top.next;
    if (!child.is_structured()) {
      ++top.next;
      ++top.index;
      continue;
    }
    if (stack.size() == maxDepth) {
      std::string path;
      for (const Level& level : stack) {
        if (level.node->is_array()) {
          path += "[" + std::to_string(level.index) + "]";
        } else {
          if (!path.empty()) path += ".";
          path += level.next.key();
        }
      }
      return path;
    }
    stack.push_back({&child, child.begin(), 0});
  }
  return std::nullopt;
}

}  // namespace engine
