// Button: runs onClick when clicked. onClick holds the scene's designer bindings (first, in file
// order) and the listeners code adds. A button that is not interactable, or not active and enabled,
// ignores clicks but still blocks pointers from what lies behind it.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  WiredEvent<> onClick;

  // Invokes onClick when the button can be clicked; true when it did.
  bool Press();
  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
