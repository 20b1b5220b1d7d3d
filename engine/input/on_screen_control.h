// OnScreenControl: base of UI widgets that act as a device control (the floating stick). It writes
// its value to `controlPath` in the input system, where actions bound to that path read it. A
// disabled control lets go of its path, so a stick hidden mid-drag does not keep steering.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class OnScreenControl : public Component {
 public:
  std::string controlPath;

  void SendValueToControl(Vec2 value);
  void SendValueToControl(float value) { SendValueToControl(Vec2{value, 0}); }
  void SendDefaultValueToControl() { SendValueToControl(Vec2{}); }

  void OnDisable() override;

 private:
  bool sent_ = false;  // something non-default was written since the last reset
};

}  // namespace engine
