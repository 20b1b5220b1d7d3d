// PlayerLevelUpPanel: the panel queued once per level reached ("You have reached to lv." and the
// level); closing it may show the level-complete interstitial.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/ui/ui_panel.h"

namespace woodyard {

class PlayerLevelUpPanel : public UiPanel {
 public:
  static constexpr const char* kLevelTextPrefix = "You have reached to lv.";
  static constexpr const char* kClosePlacement = "Intr_lvl_cmplt";

  engine::Ref<engine::Text> levelText;

  void UpdateLevelText(int level);
  void ClosePanel() override;
};

}  // namespace woodyard
