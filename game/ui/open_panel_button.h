// OpenPanelButton: a button that queues its panel, clicks, taps and, when it names one, sends an
// analytics event.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ui/ui_panel.h"

namespace woodyard {

class OpenPanelButton : public engine::Component {
 public:
  engine::Ref<UiPanel> panel;
  std::string analyticEvent;  // may be empty: then no event is sent

  void OnClick();
};

}  // namespace woodyard
