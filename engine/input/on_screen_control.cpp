// OnScreenControl: forwards values to the current world's input system.
#include "engine/input/on_screen_control.h"

#include "engine/input/input_system.h"

namespace engine {

void OnScreenControl::SendValueToControl(Vec2 value) {
  InputSystem* input = InputSystem::Current();
  if (!input) return;
  input->SetControlValue(controlPath, value);
  sent_ = value != Vec2{};
}

void OnScreenControl::OnDisable() {
  if (sent_) SendDefaultValueToControl();
}

}  // namespace engine
