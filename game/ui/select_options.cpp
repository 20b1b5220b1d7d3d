// SelectOptions: highlights and the confirm button.
#include "game/ui/select_options.h"

#include "engine/core/transform.h"

namespace woodyard {

// Keeps the confirm button disabled until Select has switched the highlights.
void SelectOptions::Start() {
  if (engine::Button* button = ButtonToEnable.get()) button->interactable = false;
}

void SelectOptions::Select(int i) {
  for (size_t j = 0; j < options.size(); ++j) {
    engine::GameObject* option = options[j].get();
    // An option that is missing or has no child is skipped but still counts in j, so later options
    // keep their index.
    if (!option || option->transform().children().empty()) continue;
    option->transform().children().front()->gameObject().SetActive(static_cast<int>(j) == i);
  }
  if (engine::Button* button = ButtonToEnable.get()) button->interactable = true;
}

}  // namespace woodyard
