// GameManager: scene creation and the banner choice at start.
#include "game/core/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/storage/preferences.h"
#include "services/ads/admob_ads.h"
#include "services/ads/ads_manager.h"
#include "services/ads/tova_remote_config.h"

namespace woodyard {
namespace {

[[maybe_unused]] const int kReset = engine::ProcessReset::Register("GameManager", [] {
  GameManager::instance.reset();
  GameManager::collapsableBannerShownThisSession = false;
});

}  // namespace

std::string GameManager::SaveKeyPrefix() {
  if (GameManager* manager = instance.get()) return manager->saveKeyPrefix;
  engine::LogError("GameManager: no manager in the scene, so save keys have no region prefix");
  return {};
}

void GameManager::Awake() {
  instance = this;
  if (AdsManager* ads = AdsManager::instance.get()) ads->StartAdBreakCoroutine();
}

void GameManager::Start() {
  AdsManager::HideMrec();
  if (engine::Preferences::GetInt(kFirstTimeKey, 0) == 0) {
    // The very first entry into a region (the menu was not passed) gets the mediation banner.
    AdsManager::ShowMaxBanner();
    engine::Preferences::SetInt(kFirstTimeKey, 1);
    return;
  }
  if (TovaRemoteConfig::colps_bnr && !collapsableBannerShownThisSession) {
    // At most once per process; without the second network nothing is requested and the flag
    // stays clear, so a later scene start may still ask.
    if (AdmobAds* admob = AdmobAds::Instance.get()) {
      admob->RequestBanner();
      collapsableBannerShownThisSession = true;
    }
    return;
  }
  AdsManager::ShowMaxBanner();
}

}  // namespace woodyard
