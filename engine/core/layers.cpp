// Layers: the process-wide layer name table.
#include "engine/core/layers.h"

#include <array>
#include <mutex>

#include "engine/core/log.h"

namespace engine {
namespace {

// One table serves the whole process, and its mutex guards each lookup and change. Slots 3 and 10
// to 31 start out unnamed.
struct LayerTable {
  std::mutex mutex;
  std::array<std::string, Layers::kCount> names;
  LayerTable() {
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[6] = "Ground";
    names[7] = "Player";
    names[8] = "Item";
    names[9] = "Tree";
  }
};

LayerTable& Table() {
  static LayerTable table;
  return table;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  LayerTable& t = Table();
  std::lock_guard lock(t.mutex);
  for (int i = 0; i < kCount; ++i) {
    if (t.names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  LayerTable& t = Table();
  std::lock_guard lock(t.mutex);
  return t.names[static_cast<size_t>(layer)];
}

bool Layers::Register(std::string name, int layer) {
  if (layer < 0 || layer >= kCount || name.empty()) return false;
  LayerTable& t = Table();
  std::lock_guard lock(t.mutex);
  for (int i = 0; i < kCount; ++i) {
    // The layer's own slot is left out of the duplicate test, so registering the same name for the
    // same layer again succeeds.
    if (i != layer && t.names[static_cast<size_t>(i)] == name) return false;
  }
  t.names[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view n : names) {
    int layer = Layers::NameToLayer(n);
    if (layer < 0) {
      LogWarning("LayerMask: unknown layer '" + std::string(n) + "'");
      continue;
    }
    // Layers 0 and 5 give 1 | 32 = 33. The index is at most 31, so the unsigned shift stays in
    // range.
    mask.value |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
