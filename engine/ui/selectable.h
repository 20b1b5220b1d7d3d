// Selectable: base of the UI controls a player operates (Button, Slider). A control is
// interactable when its own flag is set and no canvas group above it says otherwise.
#pragma once

#include "engine/core/component.h"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable = true;

  bool IsInteractable() const;
};

}  // namespace engine
