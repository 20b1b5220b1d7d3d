// Upgrade panels: one row per category, each showing the level that would be bought next (its
// number, the value change and the price) with a cash button and a rewarded button, or the
// maximum badge once the last level is reached. A row whose category has no levels is hidden.
//
// A cash purchase writes the lowered cash at once, before the manager writes the new index, so
// a kill between the two writes can lose the payment but never keeps both the cash and the level.
// A rewarded purchase is bound to the level it was offered at: a reward arriving after the level
// changed (late, or a second delivery) does nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/progression/upgrade_data.h"
#include "game/ui/ui_panel.h"

namespace woodyard {

class UpgradeManager;

class UpgradeUiItem : public engine::Component {
 public:
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> valueText;
  engine::Ref<engine::GameObject> buttons;  // shown while a next level exists
  engine::Ref<engine::GameObject> max;      // the maximum-level badge
  engine::Ref<engine::Button> buyWithCashButton;
  engine::Ref<engine::Button> buyWithRewardedAdButton;
};

struct UpgradeUiBinding {
  UpgradeCategoryType categoryType = UpgradeCategoryType::PlayerSpeed;
  engine::Ref<UpgradeUiItem> uiItem;
};

class UpgradePanel : public UiPanel {
 public:
  static constexpr const char* kRewardedPlacement = "Upgrad_things";
  static constexpr const char* kCombinedClosePlacement = "Intr_upgrad_btn_pnlclos";
  static constexpr const char* kEnvClosePlacement = "Intr_upgrad_env_pnlclos";

  engine::Ref<UpgradeManager> upgradeManager;
  std::vector<UpgradeUiBinding> uiBindings;
  bool isCombinedPanel = false;
  engine::AudioClipRef upgradeClip;

  void OpenPanel() override;
  void UpdateUi();
  void BuyUpgradeWithCash(UpgradeCategoryType type);
  void BuyUpgradeWithRewardedAd(UpgradeCategoryType type, const std::string& placement);
  void AdOnPanelClose();

  // "1.5", "2": the value in its general decimal form.
  static std::string FormatValue(float value);
  static void UpdateUpgradeUi(int index, const std::vector<UpgradeLevel>& levels,
                              UpgradeUiItem& row);

 private:
  UpgradeManager* Manager() const;
  void Upgraded(UpgradeCategoryType type);
};

class UpgradeButton : public engine::Component {
 public:
  engine::Ref<UpgradePanel> upgradePanel;
  UpgradeCategoryType type = UpgradeCategoryType::PlayerSpeed;
  bool isRewarded = false;
  std::string rewardedPlacement;  // set in the scene, not read
  bool isFree = false;            // set in the scene, not read

  void OnClick();
};

}  // namespace woodyard
