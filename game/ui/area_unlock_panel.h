// AreaUnlockPanel: sells the region's next locked area (AreaUnlockManager's order) for its whole
// price in cash or for a rewarded advertisement. Buying reports the unlock to the task list, adds
// 20 XP, opens the area and closes the panel.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/ui_panel.h"

namespace woodyard {

class PricedLockedObject;

class AreaUnlockPanel : public UiPanel {
 public:
  static constexpr int kUnlockXp = 20;
  static constexpr const char* kCashPlacement = "Intr_newarea_unlk";
  static constexpr const char* kRewardedPlacement = "Unllk_new_area";
  static constexpr const char* kClosePlacement = "Intr_newarea_pnl_clos";

  engine::Ref<engine::Text> areaName;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Button> priceButton;
  engine::Ref<PricedLockedObject> currentArea;  // taken at each open

  void OpenPanel() override;
  void ClosePanel() override;

  void UnlockWithCash();
  void UnlockWithRewardedAd();
  void AdOnPanelClose();

 private:
  // The offered area while it is still locked; an area opened meanwhile (on its pad) is not
  // sold again.
  PricedLockedObject* OfferedArea() const;
  void UnlockArea();
};

}  // namespace woodyard
