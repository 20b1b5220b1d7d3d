// AdConstants and AdsIds.
#include "services/ads/ad_constants.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/core/process_reset.h"
#include "engine/device/managed_heap.h"
#include "engine/device/network.h"
#include "engine/storage/preferences.h"
#include "sdk/core/sim_support.h"
#include "services/ads/ad_controller.h"

namespace woodyard {
namespace {

// Answers the ad layer's questions about units, switches and counters from three sources. Unit ids
// and the SDK key come from a table that Units() fills from the settings on first use and Reload
// empties; the lasting switches and the session count live in engine::Preferences; the rest are
// static fields that ResetToDefaults sets. A process reset restores the fields and empties the
// table, but does not touch the preferences here.
struct AdUnits {
  bool loaded = false;
  std::map<std::string, std::string, std::less<>> units;
  std::string sdkKey;
};

AdUnits& Units() {
  static AdUnits units;
  if (!units.loaded) {
    // Marked before reading, so settings without any units are not read again on each call.
    units.loaded = true;
    const nlohmann::json s = sdk::LoadSettings("mediation.json");
    if (s.contains("adUnits") && s["adUnits"].is_object()) {
      for (auto it = s["adUnits"].begin(); it != s["adUnits"].end(); ++it) {
        if (it->is_string()) units.units[it.key()] = it->get<std::string>();
      }
    }
    // A variable that is set wins over the settings file, whatever it holds.
    if (const char* env = std::getenv("WOODYARD_MEDIATION_SDK_KEY")) {
      units.sdkKey = env;
    } else if (s.contains("sdkKey") && s["sdkKey"].is_string()) {
      units.sdkKey = s["sdkKey"].get<std::string>();
    }
  }
  return units;
}

// A reference into the table: the ad layer asks for its units every frame while it waits.
const std::string& Unit(std::string_view format) {
  // Static, so the reference returned for an unknown format stays valid. References into the table
  // last only until Reload, so callers should not keep them.
  static const std::string kNone;
  AdUnits& u = Units();
  auto it = u.units.find(format);
  return it == u.units.end() ? kNone : it->second;
}

[[maybe_unused]] const int kReset = engine::ProcessReset::Register("AdConstants", [] {
  AdConstants::ResetToDefaults();
  AdsIds::Reload();
});

}  // namespace

bool AdConstants::shouldDisplayAds() {
  // A missing entry counts as 1, so ads are on until disableAds stores 0.
  return engine::Preferences::GetInt(kAdsKey, 1) == 1;
}

void AdConstants::disableAds() {
  engine::Preferences::SetInt(kAdsKey, 0);
  engine::Preferences::Save();
  // The stored switch does not remove a banner that already exists, so it is destroyed here.
  // EnableAds has no counterpart that brings it back.
  if (AdController* controller = AdController::instance.get())
    controller->DestroyBannerAd(AdController::BannerAdTypes::BANNER);
}

void AdConstants::EnableAds() {
  engine::Preferences::SetInt(kAdsKey, 1);
  engine::Preferences::Save();
}

void AdConstants::CountGameSession() {
  engine::Preferences::SetInt(kGameSession, engine::Preferences::GetInt(kGameSession, 0) + 1);
}

int AdConstants::getGameSession() {
  return engine::Preferences::GetInt(kGameSession, 0);
}

bool AdConstants::CanShowFirstAppOpen() {
  // A zero session period would divide by zero; it means "never the first one".
  if (firstAppOpenSession == 0) return false;
  // True at every multiple of the period, not just once: with the default of 2, counts 0, 2 and 4
  // pass while 1 and 3 do not.
  return engine::Preferences::GetInt(kGameSession, 0) % firstAppOpenSession == 0;
}

bool AdConstants::shouldDisplayRateMenu() {
  return engine::Preferences::GetInt(kRateKey, 1) == 1;
}

void AdConstants::userHasRatedApp() {
  engine::Preferences::SetInt(kRateKey, 0);
  engine::Preferences::Save();
}

bool AdConstants::shouldDisplayCPMenu() {
  return engine::Preferences::GetInt(kCpMenu, 1) == 1;
}

bool AdConstants::isInternetReachable() {
  return engine::Network::isReachable();
}

// Colorize("Hi", "red", true) gives "<color=red><b>Hi</b></color>"; neither text nor color is
// checked or escaped.
std::string AdConstants::Colorize(std::string_view text, std::string_view color, bool bold) {
  std::string out = "<color=" + std::string(color) + ">";
  if (bold) out += "<b>";
  out += text;
  if (bold) out += "</b>";
  return out + "</color>";
}

bool AdConstants::checkPackageAppIsPresent(const std::string& /*package*/) {
  return false;
}

bool AdConstants::IsCurrentPackageAvailable(const std::string& /*packageName*/) {
  return false;
}

void AdConstants::EnableGC() {
  engine::ManagedHeap::SetMode(engine::GcMode::Enabled);
  engine::ManagedHeap::Collect();
}

std::string AdConstants::Redacted(std::string_view secret) {
  if (secret.empty()) return "<none>";
  uint32_t h = 2166136261u;  // FNV-1a: stable across runs, so two lines can be matched
  // The unsigned char keeps bytes above 127 from being sign-extended into the upper bits, and the
  // product wraps at 32 bits as the hash requires.
  for (unsigned char c : secret) h = (h ^ c) * 16777619u;
  // The longest result is 43 characters, with a 20-digit length, so 64 leaves room.
  char buf[64];
  std::snprintf(buf, sizeof buf, "<hash %08x, %zu chars>", h, secret.size());
  return buf;
}

// A switch added to AdConstants needs a line here, or its value carries over a process reset.
void AdConstants::ResetToDefaults() {
  showBannerAd = showNativeBannerAd = showInterstitialAd = showRewardedAd = true;
  showApplovinAppOpen = showStaticAd = showRewardedInterstitialAd = true;
  showAdaptiveBannerAd = showAdmobAppOpen = true;
  isLowEndDevice = limitAds = false;
  adDelay = 1;
  AdDelayReward = 2;
  sawRewarded = IsAdWasShowing = resumeFromAds = false;
  firstAppOpenSession = 2;
  currentState = States::OnGameOver;
  shouldShowRateMenu = isfirstTime = isAdmobSDKInitilized = isUiOverNgui = false;
  showAppOpenAfterAd = false;
}

const std::string& AdsIds::BannerAdUnitId() {
  return Unit("banner");
}
const std::string& AdsIds::MRECBannerAdUnitId() {
  return Unit("mrec");
}
const std::string& AdsIds::InterstitialAdUnitId() {
  return Unit("interstitial");
}
const std::string& AdsIds::RewardedAdUnitId() {
  return Unit("rewarded");
}
const std::string& AdsIds::AppOpenAdUnitId_MAX() {
  return Unit("appOpen");
}
std::string AdsIds::SDKKey() {
  return Units().sdkKey;
}

void AdsIds::Override(std::string_view format, std::string unit) {
  // Units() loads the settings first, so the override lands on top of them and lasts until Reload.
  Units().units[std::string(format)] = std::move(unit);
}

void AdsIds::Reload() {
  // The fresh table has loaded false, so the next lookup reads the settings and the environment
  // again.
  Units() = AdUnits{};
}

}  // namespace woodyard
