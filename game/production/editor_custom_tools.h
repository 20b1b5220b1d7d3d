// EditorCustomTools: the designers' authoring helper for a group of trees and stones (the units
// are the direct children of its object). It numbers the units, fills their stage lists and can
// write their current state as saved records. Nothing in the game calls it.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace woodyard {

class Choppable;

class EditorCustomTools : public engine::Component {
 public:
  static constexpr int kFetchedStages = 4;

  std::vector<engine::Ref<Choppable>> choppables;

  // choppables = the Choppable of each direct child, in child order (none for a child without).
  void FetchChoppables();
  // Adds a new Choppable to each direct child and lists them, in child order.
  void AttachComponentToChildren();
  // Each unit's Id = its index in the list.
  void AssignIdsToChoppables();
  void SaveChoppablesState();
  // Stage j of each unit = "SM_Pine_<j+1>" under the unit's first child, its third child, its
  // first child; empty where there is no such object.
  void FetchVisuals();
  // Children cannot carry broken components in this engine, so this reports nothing; it is kept
  // for the designers' menu.
  void RemoveMissingComponentsFromChildren();
};

}  // namespace woodyard
