// UiPanel: base of every modal panel. Panels are opened by PanelManager's queue and close
// themselves; every open shows the "Mrec_ads_break" medium rectangle and every close hides it.
// Overrides call the base operation first.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace woodyard {

class UiPanel : public engine::Component {
 public:
  static constexpr const char* kMrecPlacement = "Mrec_ads_break";

  engine::Ref<engine::GameObject> panelUi;  // the visual root, shown on open and hidden on close
  bool isOpen = false;
  engine::WiredEvent<> onOpen;
  engine::WiredEvent<> onClose;  // PanelManager listens here to let its queue go on
  engine::AudioClipRef openSound;

  // Neither tests isOpen: opening an open panel repeats every step, closing a closed one still
  // raises onClose and hides the medium rectangle.
  virtual void OpenPanel();
  virtual void ClosePanel();

  bool IsOpen() const { return isOpen; }
};

}  // namespace woodyard
