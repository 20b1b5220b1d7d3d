// AreaUnlockPanel: the offer, the two ways of paying, and the unlock.
#include "game/ui/area_unlock_panel.h"

#include <string>

#include "engine/core/log.h"
#include "game/progression/area_unlock_manager.h"
#include "game/progression/currency_manager.h"
#include "game/progression/locked_object.h"
#include "game/progression/player_level_manager.h"
#include "game/progression/task_manager.h"
#include "services/ads/ads_manager.h"
#include "services/ads/tova_remote_config.h"

namespace woodyard {

// The area is fixed at each open, so the later purchase concerns what was shown. With no manager
// or no current area the method returns early and leaves the texts and the button as they were.
void AreaUnlockPanel::OpenPanel() {
  UiPanel::OpenPanel();
  AreaUnlockManager* manager = AreaUnlockManager::instance.get();
  currentArea = manager ? manager->GetCurrentArea() : nullptr;
  PricedLockedObject* area = currentArea.get();
  if (!area) return;
  engine::Log("Area_" + area->unlockName);
  if (engine::Text* text = areaName.get()) text->SetText(area->unlockName);
  if (engine::Text* text = priceText.get()) text->SetText(std::to_string(area->price));
  // The button state is a snapshot taken at open and does not follow later cash changes, so
  // UnlockWithCash compares cash and price again.
  if (engine::Button* button = priceButton.get())
    button->interactable = CurrencyManager::Cash() >= area->EffectivePrice();
}

void AreaUnlockPanel::ClosePanel() {
  UiPanel::ClosePanel();
}

PricedLockedObject* AreaUnlockPanel::OfferedArea() const {
  PricedLockedObject* area = currentArea.get();
  return area && area->Locked() ? area : nullptr;
}

void AreaUnlockPanel::UnlockWithCash() {
  PricedLockedObject* area = OfferedArea();
  if (!area) return;
  const int price = area->EffectivePrice();
  if (CurrencyManager::Cash() < price) return;
  // Payment comes only after both the lock and the cash check have passed: 500 cash at an
  // effective price of 300 leaves 200, while 299 cash leaves everything untouched.
  CurrencyManager::SetCash(CurrencyManager::Cash() - price);
  UnlockArea();
  if (TovaRemoteConfig::Intr_newarea_unlk) AdsManager::ShowInterstitilAd(kCashPlacement, false);
}

void AreaUnlockPanel::UnlockWithRewardedAd() {
  // The reward can arrive after the panel is destroyed, so the callback holds a Ref and then does
  // nothing.
  engine::Ref<AreaUnlockPanel> self(this);
  AdsManager::ShowRewardedAd(kRewardedPlacement, [self] {
    if (AreaUnlockPanel* panel = self.get()) panel->UnlockArea();
  });
}

// Both ways of paying end here. The area is looked up again because it may have been opened while
// the ad ran; in that case no task progress, XP or close follows.
void AreaUnlockPanel::UnlockArea() {
  PricedLockedObject* area = OfferedArea();
  if (!area) return;
  if (TaskManager* tasks = TaskManager::instance.get()) tasks->OnUnlockArea();
  if (PlayerLevelManager* levels = PlayerLevelManager::instance.get()) levels->AddXp(kUnlockXp);
  area->Unlock();
  ClosePanel();
}

// ClosePanel does not call this, so the close that ends a purchase does not itself request this
// placement.
void AreaUnlockPanel::AdOnPanelClose() {
  if (TovaRemoteConfig::Intr_newarea_pnl_clos)
    AdsManager::ShowInterstitilAd(kClosePlacement, false);
}

}  // namespace woodyard
