// CanvasGroup: fades and gates a whole UI subtree. Alpha multiplies down the tree; a group that is
// not interactable makes every selectable under it inert; one that does not block raycasts lets
// pointers through to whatever lies below. A group with ignoreParentGroups stops the walk upwards.
// Disabled groups have no effect.
#pragma once

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Product of the alphas of the enabled groups on `object` and above it.
  static float EffectiveAlpha(const GameObject& object);
  // False when a group on the way up is not interactable.
  static bool AllowsInteraction(const GameObject& object);
  // False when a group on the way up lets raycasts through.
  static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace engine
