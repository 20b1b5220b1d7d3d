// Selectable: combines the own flag with the canvas groups.
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

}  // namespace engine
