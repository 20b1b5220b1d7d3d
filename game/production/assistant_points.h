// Assistant points: a CollectionPoint marks a stack assistants take items from, a DropPoint one
// (or a priority one and a main one) they deliver to. Both register with the scene's
// AssitantManager in their start step; a point in a scene without one logs a warning and stays
// unregistered.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/production/resource_type.h"

namespace woodyard {

class Resource;
class Stacker;

class CollectionPoint : public engine::Component {
 public:
  engine::Ref<Stacker> stacker;

  // Placed plus queued items above 0.
  bool HasItems() const;
  // The stacker's accepted type mask; None without a stacker.
  ResourceType GetResourceType() const;
  Resource* TakeLastItem();

  void Start() override;
};

class DropPoint : public engine::Component {
 public:
  static constexpr const char* kNoStackerLog = "DropPoint: No stacker could accept item.";

  engine::Ref<Stacker> stacker;
  engine::Ref<Stacker> priorityStacker;  // always served first

  bool CanAcceptItems(const Resource* item) const;
  bool CanAcceptItems(ResourceType type) const;
  void AddItem(Resource* item);

  void Start() override;
};

}  // namespace woodyard
