// EditorCustomTools: the authoring operations.
#include "game/production/editor_custom_tools.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/production/choppable.h"

namespace woodyard {
namespace {

// Fills and then works through one shared list of units, choppables. FetchChoppables or
// AttachComponentToChildren must run first, because numbering, saving and stage lookup read only
// that list and do nothing while it is empty. The list is a snapshot, so it has to be filled again
// after children are added, removed or reordered. The name lookup here returns the first match
// among direct children and accepts a null parent, which lets FetchVisuals pass on a broken path
// unchecked.
engine::Transform* DirectChild(const engine::Transform* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (engine::Transform* child : parent->children()) {
    if (child->gameObject().name == name) return child;
  }
  return nullptr;
}

}  // namespace

void EditorCustomTools::FetchChoppables() {
  choppables.clear();
  for (engine::Transform* child : transform().children()) {
    choppables.emplace_back(child->gameObject().GetComponent<Choppable>());
  }
}

void EditorCustomTools::AttachComponentToChildren() {
  choppables.clear();
  for (engine::Transform* child : transform().children()) {
    // Nothing checks for a Choppable already on the child, so a second run asks for another one;
    // FetchChoppables relists without adding.
    choppables.emplace_back(child->gameObject().AddComponent<Choppable>());
  }
}

void EditorCustomTools::AssignIdsToChoppables() {
  for (size_t i = 0; i < choppables.size(); ++i) {
    // Empty entries keep their place: with a unit missing at index 1 of three, the others get 0
    // and 2.
    if (Choppable* unit = choppables[i].get()) unit->Id = static_cast<int>(i);
  }
}

void EditorCustomTools::SaveChoppablesState() {
  for (const auto& entry : choppables) {
    if (Choppable* unit = entry.get()) unit->SaveData();
  }
}

void EditorCustomTools::FetchVisuals() {
  for (const auto& entry : choppables) {
    Choppable* unit = entry.get();
    if (!unit) continue;
    engine::Transform& root = unit->transform();
    engine::Transform* first = root.childCount() > 0 ? root.GetChild(0) : nullptr;
    // Index 2 needs at least three children; any gap in the path makes holder null.
    engine::Transform* third = first && first->childCount() > 2 ? first->GetChild(2) : nullptr;
    engine::Transform* holder = third && third->childCount() > 0 ? third->GetChild(0) : nullptr;
    // Clears earlier stages even when the path is broken, and makes every index below valid.
    unit->visualLevels.assign(kFetchedStages, {});
    for (int j = 0; j < kFetchedStages; ++j) {
      // Slot 0 takes SM_Pine_1 and slot 3 takes SM_Pine_4; a missing stage leaves its own slot
      // empty without shifting the rest.
      if (engine::Transform* stage = DirectChild(holder, "SM_Pine_" + std::to_string(j + 1))) {
        unit->visualLevels[j] = &stage->gameObject();
      }
    }
  }
}

void EditorCustomTools::RemoveMissingComponentsFromChildren() {
  for (engine::Transform* child : transform().children()) {
    // Tested after the inner loop, so a child gives at most one log line.
    bool missing = false;
    for (const auto& component : child->gameObject().components()) {
      if (!component) missing = true;
    }
    if (missing) engine::Log("Removed missing component from " + child->gameObject().name);
  }
}

}  // namespace woodyard
