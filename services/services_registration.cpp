#include "services/services_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/core/process_reset.h"
#include "services/ads/admob_ads.h"
#include "services/ads/ads_manager.h"
#include "services/ads/tova_remote_config.h"
#include "services/analytics/tova_analysis_manager.h"

namespace woodyard {

void RegisterServiceComponents() {
  auto& registry = engine::ComponentRegistry::Get();
  registry.Register<AdsManager>("AdsManager")
      .Method("StartAdBreakCoroutine", &AdsManager::StartAdBreakCoroutine)
      .Method("StopAdBreakCoroutine", &AdsManager::StopAdBreakCoroutine)
      .Method("ContinueADBreak", &AdsManager::ContinueADBreak);
  registry.Register<AdmobAds>("AdmobAds").Method("RequestBanner", &AdmobAds::RequestBanner);
  registry.Register<TovaAnalysisManager>("TovaAnalysisManager");

  // A new process starts from the built-in switches; fetched values do not survive a restart.
  static const int kRemoteConfigReset = engine::ProcessReset::Register(
      "TovaRemoteConfig", [] { TovaRemoteConfig::ResetToDefaults(); });
  (void)kRemoteConfigReset;
}

}  // namespace woodyard
