// Headless UI helpers for tests and the scenario runner.
#pragma once

namespace engine {
class GameObject;
}

namespace engine::ui {

// Clicks the Button on `object` as a player would: onClick runs only when the button is active,
// enabled and interactable. False (with a log line saying why) when it did not run.
bool Press(GameObject& object);

}  // namespace engine::ui
