// Input registration: OnScreenControl (the base game sticks derive from) and key names.
#include "engine/input/input_registration.h"

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/input/key_code.h"
#include "engine/input/on_screen_control.h"

namespace engine {

void RegisterInputComponents() {
  EnumInfo keys;
  keys.name = "KeyCode";
  keys.type = std::type_index(typeid(KeyCode));
  for (int i = 0; i < kKeyCodeCount; ++i) {
    keys.members.emplace_back(std::string(KeyCodeName(static_cast<KeyCode>(i))), i);
  }
  EnumRegistry::Get().Add(std::move(keys));

  // Game sticks register with .Base<OnScreenControl>() to inherit controlPath.
  ComponentRegistry::Get()
      .Register<OnScreenControl>("OnScreenControl")
      .Field("controlPath", &OnScreenControl::controlPath);
}

}  // namespace engine
