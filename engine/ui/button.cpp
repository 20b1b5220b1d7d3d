// Button: click gate.
#include "engine/ui/button.h"

namespace engine {

// Sends direct calls and pointer clicks through one gate; a refused click leaves its event unused.
bool Button::Press() {
  if (!IsAlive() || !isActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (Press()) eventData.Use();
}

}  // namespace engine
