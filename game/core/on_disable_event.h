// OnDisableEvent: a designer hook that raises a scene-wired event when its component is disabled
// (or its object deactivated).
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace woodyard {

class OnDisableEvent : public engine::Component {
 public:
  engine::WiredEvent<> onDisableEvent;

  void OnDisable() override { onDisableEvent.Invoke(); }
};

}  // namespace woodyard
