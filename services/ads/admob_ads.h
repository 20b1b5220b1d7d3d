// AdmobAds: the second network's collapsible bottom banner. Armed by the first DDOL; a request
// loads a standard banner with the "collapsible" = "bottom" extra and hides the mediation banner
// meanwhile. A fill that is not collapsible, a failed load and the banner's closed full-screen
// content hand the place back to the mediation banner. Network callbacks arrive on the network's
// thread and are handed to the main thread.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/adnetwork/ad_network_sdk.h"

namespace woodyard {

class AdmobAds : public engine::Component {
 public:
  static inline engine::Ref<AdmobAds> Instance;
  static inline bool isBannerShowing = false;
  static inline bool isBannerAdClicked = false;
  static inline bool isBannerCalledFirstTime = false;
  static constexpr const char* kTestBannerUnit = "sim-adnetwork-test-banner";

  bool testAds = true;
  std::string adUnitId = "sim-adnetwork-banner";
  std::string _adUnitId = adUnitId;
  std::shared_ptr<sdk::BannerView> _bannerView;
  bool isLoading = false;  // a request is outstanding: another does not load the view again

  void RequestBanner();
  void LoadAd();
  void CreateBannerView();
  void DestroyAd();
  void DestroyBanner();
  void ShowBanner();
  void HideBanner();
  // The start-up chain's call; the network is initialised in the start step.
  void Init() {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnLoaded();
  void OnLoadFailed(const std::string& error);
  void OnClosed();
};

// A persistent root object; the first one arms the collapsible banner.
class DDOL : public engine::Component {
 public:
  static inline engine::Ref<DDOL> instance;
  void Start() override;
};

}  // namespace woodyard
