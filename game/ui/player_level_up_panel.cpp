// PlayerLevelUpPanel: its text and its close.
#include "game/ui/player_level_up_panel.h"

#include "services/ads/ads_manager.h"
#include "services/ads/tova_remote_config.h"

namespace woodyard {

// Writes the reached level into its label and, on closing, finishes the base close steps before a
// remote flag decides whether an interstitial is requested.
void PlayerLevelUpPanel::UpdateLevelText(int level) {
  if (engine::Text* text = levelText.get()) text->SetText(kLevelTextPrefix + std::to_string(level));
}

void PlayerLevelUpPanel::ClosePanel() {
  UiPanel::ClosePanel();
  if (TovaRemoteConfig::Intr_lvl_cmplt) AdsManager::ShowInterstitilAd(kClosePlacement, false);
}

}  // namespace woodyard
