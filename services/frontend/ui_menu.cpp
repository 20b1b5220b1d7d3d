// UIMenu: the menu start, the loading overlay and the panel chain, step by step as the chain table
// gives them.
#include "services/frontend/ui_menu.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/preferences.h"
#include "engine/tween/tweens.h"
#include "game/core/game_manager.h"
#include "services/ads/admob_ads.h"
#include "services/ads/ads_manager.h"
#include "services/ads/tova_remote_config.h"

namespace woodyard {

// An unassigned or destroyed panel is skipped, so a menu that lacks one still runs the rest of its
// chain.
void UIMenu::SetActive(const engine::Ref<engine::GameObject>& panel, bool active) {
  if (engine::GameObject* object = panel.get()) object->SetActive(active);
}

void UIMenu::RequestCollapsibleBanner() {
  if (AdmobAds* admob = AdmobAds::Instance.get()) admob->RequestBanner();
}

// Each chain button asks this first, before it touches an ad or a panel, so an ignored tap leaves
// no trace but the log line.
bool UIMenu::ChainFree(const char* operation) const {
  if (!isOverlayRunning()) return true;
  engine::Log(std::string("UIMenu: ") + operation + " ignored while the loading overlay runs");
  return false;
}

void UIMenu::Start() {
  // The time scale is global, so a slowed or stopped value left by an earlier scene would
  // otherwise carry over into the menu.
  engine::Time::SetTimeScale(1);
  AdsManager::SendFirebaseEevents(kMainMenuEvent);
  ShowAvatarPanel();
}

void UIMenu::OnDestroy() {
  overlay_.Kill();
}

void UIMenu::ShowAvatarPanel() {
  SetActive(AvatarPanel, true);
  if (TovaRemoteConfig::colps_bnr) RequestCollapsibleBanner();
}

// Covers the panels, waits, then uncovers them and runs onComplete, which does the actual switch.
// Callers therefore put whatever belongs to the next panel into onComplete, and whatever must
// happen before the wait ahead of this call.
void UIMenu::ShowLoadingWithMrec(std::function<void()> onComplete, bool withMrec) {
  SetActive(LoadingPanelMrec, true);
  if (withMrec) AdsManager::ShowMrec(kLoadingMrec);
  engine::Ref<UIMenu> self(this);
  overlay_ = engine::Tweens::DelayedCall(
                 kOverlaySeconds,
                 [self, withMrec, onComplete = std::move(onComplete)] {
                   // The completions capture a bare this pointer, so they may run only after this
                   // check has shown that the menu still exists.
                   UIMenu* menu = self.get();
                   if (!menu) return;
                   // Hidden before onComplete runs, because a completion may show a rectangle of
                   // its own and a later hide would take that one away.
                   if (withMrec) AdsManager::HideMrec();
                   SetActive(menu->LoadingPanelMrec, false);
                   onComplete();
                 },
                 /*realTime=*/true)
                 .SetLink(*this);
}

void UIMenu::ShowProfilePanel() {
  if (!ChainFree("ShowProfilePanel")) return;
  ShowLoadingWithMrec(
      [this] {
        SetActive(AvatarPanel, false);
        SetActive(ProfilePanel, true);
        AdsManager::ShowMrec(kProfileMrec);
      },
      false);
}

void UIMenu::ShowFlagPanel() {
  if (!ChainFree("ShowFlagPanel")) return;
  // Takes down the rectangle that the profile panel's completion put up, so it does not stay over
  // the overlay.
  AdsManager::HideMrec();
  if (TovaRemoteConfig::Inter_player_profile) {
    engine::Log("inter ad 1");
    AdsManager::ShowInterstitilAd(kProfileInterstitial, false);
    engine::Log("inter ad 2");
  }
  ShowLoadingWithMrec(
      [this] {
        SetActive(ProfilePanel, false);
        SetActive(FlagPanel, true);
        if (TovaRemoteConfig::Mrec_flag) AdsManager::ShowMrec(kFlagMrec);
      },
      false);
}

void UIMenu::ShowPlayPanel() {
  if (!ChainFree("ShowPlayPanel")) return;
  // Runs even when Mrec_flag is off and the flag panel showed no rectangle.
  AdsManager::HideMrec();
  ShowLoadingWithMrec(
      [this] {
        SetActive(FlagPanel, false);
        SetActive(StartPanel, true);
        if (TovaRemoteConfig::colps_bnr) RequestCollapsibleBanner();
      },
      true);
}

void UIMenu::ShowChapterSelectionPanel() {
  if (!ChainFree("ShowChapterSelectionPanel")) return;
  // Unlike the profile and play interstitials, this one has no remote switch in front of it.
  AdsManager::ShowInterstitilAd(kStartInterstitial, false);
  ShowLoadingWithMrec(
      [this] {
        SetActive(StartPanel, false);
        SetActive(Chapter_SelectionPanel, true);
        if (TovaRemoteConfig::colps_bnr) RequestCollapsibleBanner();
      },
      false);
}

void UIMenu::ShowWeatherSelectionPanel() {
  if (!ChainFree("ShowWeatherSelectionPanel")) return;
  ShowLoadingWithMrec(
      [this] {
        SetActive(Chapter_SelectionPanel, false);
        SetActive(Weather_SelectionPanel, true);
      },
      false);
}

void UIMenu::PlayButtonClicked() {
  if (!ChainFree("PlayButtonClicked")) return;
  if (TovaRemoteConfig::Inter_play_button) {
    AdsManager::ShowInterstitilAd(kPlayInterstitial, false);
  }
  // Activating the panel is what starts the load, since SceneLoader begins its routine in
  // OnEnable.
  SetActive(LoadingPanel, true);
  engine::Preferences::SetInt(GameManager::kFirstTimeKey, 1);
}

}  // namespace woodyard
