// Upgrade panels: row refresh and the two purchase paths.
#include "game/ui/upgrade_panel.h"

#include <cstdio>

#include "game/core/haptic_feedback_manager.h"
#include "game/core/sound_manager.h"
#include "game/progression/currency_manager.h"
#include "game/progression/tutorial_manager.h"
#include "game/progression/upgrade_manager.h"
#include "services/ads/ads_manager.h"
#include "services/ads/tova_remote_config.h"

namespace woodyard {

// Draws the upgrade rows and carries out purchases by cash or rewarded ad. A button click goes to
// one of the two buy methods, and both finish by raising the manager's index and calling Upgraded.
// The panel stores no index of its own: UpdateUi reads each one from the manager, so a redraw
// after a purchase brings all rows in line with the new level and cash.
std::string UpgradePanel::FormatValue(float value) {
  char buffer[32];
  // %g keeps up to six significant digits and drops trailing zeros, so 1.50 prints as 1.5 and 2.0
  // as 2.
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

void UpgradePanel::UpdateUpgradeUi(int index, const std::vector<UpgradeLevel>& levels,
                                   UpgradeUiItem& row) {
  const int count = static_cast<int>(levels.size());
  row.gameObject().SetActive(count > 0);
  if (count == 0) return;
  // The index counts from 0. With 3 levels, index 1 still has a next level (1 < 2), while index 2
  // shows the maximum badge.
  const bool hasNext = index < count - 1;
  if (engine::GameObject* b = row.buttons.get()) b->SetActive(hasNext);
  if (engine::GameObject* m = row.max.get()) m->SetActive(!hasNext);
  if (hasNext) {
    const int current = index < 0 ? 0 : index;
    const UpgradeLevel& next = levels[static_cast<size_t>(current + 1)];
    if (engine::Button* cash = row.buyWithCashButton.get())
      cash->interactable = CurrencyManager::Cash() >= next.price;
    if (engine::Text* t = row.priceText.get()) t->SetText(std::to_string(next.price));
    if (engine::Text* t = row.levelText.get()) t->SetText("Lv." + std::to_string(next.level));
    if (engine::Text* t = row.valueText.get()) {
      t->SetText("From " + FormatValue(levels[static_cast<size_t>(current)].value) + " To " +
                 FormatValue(next.value));
    }
  } else {
    if (engine::Text* t = row.levelText.get()) t->SetText("Lv." + std::to_string(count));
    if (engine::Text* t = row.valueText.get())
      t->SetText(FormatValue(levels[static_cast<size_t>(count - 1)].value));
  }
}

UpgradeManager* UpgradePanel::Manager() const {
  // A manager assigned to the panel wins; the shared instance is the fallback.
  if (UpgradeManager* m = upgradeManager.get()) return m;
  return UpgradeManager::instance.get();
}

void UpgradePanel::OpenPanel() {
  UiPanel::OpenPanel();
  // Cash and indices may have changed while the panel was closed, so the rows are redrawn on each
  // open.
  UpdateUi();
}

void UpgradePanel::UpdateUi() {
  UpgradeManager* manager = Manager();
  if (!manager) return;
  for (const UpgradeUiBinding& binding : uiBindings) {
    const UpgradeCategory* category = manager->FindCategory(binding.categoryType);
    UpgradeUiItem* row = binding.uiItem.get();
    if (!category || !row) continue;
    UpdateUpgradeUi(manager->GetUpgradeIndex(binding.categoryType), category->upgrades, *row);
  }
}

void UpgradePanel::BuyUpgradeWithCash(UpgradeCategoryType type) {
  UpgradeManager* manager = Manager();
  if (!manager || !manager->HasNextLevel(type)) return;
  const UpgradeCategory* category = manager->FindCategory(type);
  const int i = manager->GetUpgradeIndex(type);
  const int price = category->upgrades[static_cast<size_t>(i + 1)].price;
  // The button's state dates from the last redraw, so the balance is tested again before paying.
  // With 100 cash, a price of 100 goes through and leaves 0.
  if (CurrencyManager::Cash() < price) return;
  CurrencyManager::SetCash(CurrencyManager::Cash() - price);
  CurrencyManager::SaveCashNow();  // before the index: see the header
  manager->IncrementUpgradeIndex(type);
  Upgraded(type);
}

void UpgradePanel::BuyUpgradeWithRewardedAd(UpgradeCategoryType type,
                                            const std::string& /*placement*/) {
  UpgradeManager* manager = Manager();
  if (!manager || !manager->HasNextLevel(type)) return;
  // Kept for comparison when the reward arrives. If the offer was made at index 2 and a cash
  // purchase has since moved it to 3, the callback changes nothing; a second delivery of the same
  // reward stops the same way.
  const int offeredAt = manager->GetUpgradeIndex(type);
  AdsManager::ShowRewardedAd(kRewardedPlacement,
                             [self = engine::Ref<UpgradePanel>(this), type, offeredAt] {
                               // The panel may be gone by the time the ad ends; the reference then
                               // gives null and no level is granted.
                               UpgradePanel* panel = self.get();
                               UpgradeManager* m = panel ? panel->Manager() : nullptr;
                               if (!m || m->GetUpgradeIndex(type) != offeredAt) return;
                               m->IncrementUpgradeIndex(type);
                               panel->Upgraded(type);
                             });
}

void UpgradePanel::Upgraded(UpgradeCategoryType /*type*/) {
  UpdateUi();
  if (upgradeClip) SoundManager::PlaySfx(upgradeClip, 1, 1);
}

void UpgradePanel::AdOnPanelClose() {
  // The tutorial suppresses both interstitials; a missing tutorial manager counts as no tutorial.
  if (TutorialManager* tutorial = TutorialManager::instance.get();
      tutorial && tutorial->isTutorial())
    return;
  // The two tests exclude each other through isCombinedPanel, so one call requests at most one ad.
  if (isCombinedPanel && TovaRemoteConfig::Intr_upgrad_btn_pnlclos)
    AdsManager::ShowInterstitilAd(kCombinedClosePlacement, false);
  if (!isCombinedPanel && TovaRemoteConfig::Intr_upgrad_env_pnlclos)
    AdsManager::ShowInterstitilAd(kEnvClosePlacement, false);
}

void UpgradeButton::OnClick() {
  SoundManager::PlayButtonSound();
  HapticFeedbackManager::TapPeekVibrate();
  UpgradePanel* panel = upgradePanel.get();
  if (!panel) return;
  if (isRewarded) {
    panel->BuyUpgradeWithRewardedAd(type, rewardedPlacement);
  } else {
    panel->BuyUpgradeWithCash(type);
  }
}

}  // namespace woodyard
