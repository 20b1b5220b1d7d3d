// MapPanel: the list of regions. A scroll position set before opening (SetNormalizePos) is
// applied, with the unlock animation, at the next open only.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_animation.h"
#include "game/ui/ui_panel.h"

namespace woodyard {

class MapPanel : public UiPanel {
 public:
  static constexpr const char* kAnimationId = "ScaleAnim";
  static constexpr float kScrollDuration = 0.5f;
  static constexpr const char* kClosePlacement = "Intr_map_pnlclos";

  engine::Ref<engine::ScrollView> scroll;
  float normalizePos = -1;  // below 0: no scroll pending
  engine::Ref<engine::UiAnimation> unlockeAnimation;

  void SetNormalizePos(float pos) { normalizePos = pos; }
  void OpenPanel() override;
  void ClosePanel() override;
};

}  // namespace woodyard
