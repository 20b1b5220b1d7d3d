// Headless press: the scenario `press` command lands here.
#include "engine/ui/ui_press.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace engine::ui {

// Presses a button without pointer input: it checks that the Button exists, is active and enabled,
// and is interactable, logging the first reason to refuse, and otherwise returns what
// Button::Press reports.
bool Press(GameObject& object) {
  Button* button = object.GetComponent<Button>();
  if (!button) {
    LogWarning("press: '" + object.Path() + "' has no Button");
    return false;
  }
  if (!object.activeInHierarchy() || !button->enabled()) {
    LogWarning("press: button '" + object.Path() + "' is not active");
    return false;
  }
  if (!button->IsInteractable()) {
    LogWarning("press: button '" + object.Path() + "' is not interactable");
    return false;
  }
  return button->Press();
}

}  // namespace engine::ui
