// ChoppableResource: an item dropped by a tree or stone (a log). It settles like any item and then
// asks for its tree to be saved, and the converter can turn it into its product (a log's plank).
#pragma once

#include "engine/core/ref.h"
#include "engine/render/material_property_block.h"
#include "game/production/choppable.h"
#include "game/production/i_convertible_resource.h"
#include "game/production/resource.h"

namespace woodyard {

class ChoppableResource : public Resource, public IConvertibleResource {
 public:
  static constexpr const char* BaseColorID = engine::MeshRenderer::kBaseColor;

  ResourceDataRef conversionResourceDataSO;  // the product's definition
  engine::Ref<Choppable> parentChoppable;    // the tree or stone that dropped it, if any

  void OnGround() override;
  // The product at this item's pose under this item's parent, kinematic with its collider off;
  // null, with a log line, when there is no product definition or it cannot be spawned.
  Resource* Convert() override;

 private:
  engine::MaterialPropertyBlock _mbp;
};

}  // namespace woodyard
