// AdmobAds: the collapsible banner's request, outcomes and life; DDOL.
#include "services/ads/admob_ads.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/process_reset.h"
#include "engine/core/world.h"
#include "services/ads/ads_manager.h"

namespace woodyard {
namespace {
// The statics outlive any one component, so this callback puts them back to the unarmed state.
// With isBannerCalledFirstTime false, RequestBanner does nothing until a DDOL starts again.
[[maybe_unused]] const int kReset = engine::ProcessReset::Register("AdmobAds", [] {
  AdmobAds::Instance.reset();
  AdmobAds::isBannerShowing = AdmobAds::isBannerAdClicked = AdmobAds::isBannerCalledFirstTime =
      false;
  DDOL::instance.reset();
});
}  // namespace

void AdmobAds::Awake() {
  Instance = this;
}

void AdmobAds::Start() {
  // The unit is picked once here; changing testAds or adUnitId later does not reach _adUnitId.
  _adUnitId = testAds ? kTestBannerUnit : adUnitId;
  sdk::AdNetwork().Initialize([] {});
}

void AdmobAds::OnDestroy() {
  // Directly, on the main thread: no callback of the dying object is left to do it.
  DestroyAd();
}

void AdmobAds::RequestBanner() {
  // Three gates: not yet armed by a DDOL, already on screen, or a load still outstanding. A banner
  // hidden by HideBanner passes them, and its existing view is loaded again.
  if (!isBannerCalledFirstTime || isBannerShowing || isLoading) return;
  engine::Log("Test_RequestAdmobCall");
  LoadAd();
}

void AdmobAds::LoadAd() {
  AdsManager::HideMaxBanner();
  if (!_bannerView) CreateBannerView();
  sdk::AdRequest request;
  request.extras["collapsible"] = "bottom";
  engine::Log("Loading banner ad.");
  // Cleared by OnLoaded, OnLoadFailed or DestroyAd. A path that left it set would block each later
  // RequestBanner.
  isLoading = true;
  _bannerView->LoadAd(request);
}

void AdmobAds::CreateBannerView() {
  engine::Log("Creating banner view");
  if (_bannerView) DestroyAd();
  _bannerView = sdk::AdNetwork().CreateBannerView(_adUnitId, sdk::AdSize::Standard(),
                                                  sdk::AdPosition::Bottom);
  // Handlers hold a Ref and look it up only inside the posted task, on the main thread, so an
  // event that outlives the component is dropped.
  engine::Ref<AdmobAds> self(this);
  auto onMain = [self](void (AdmobAds::*method)()) {
    engine::MainThreadQueue::Post([self, method] {
      if (AdmobAds* a = self.get()) (a->*method)();
    });
  };
  sdk::BannerEvents ev;
  ev.loaded = [onMain] { onMain(&AdmobAds::OnLoaded); };
  ev.loadFailed = [self](const sdk::AdError& e) {
    // The error is only a reference to the caller's object, so its text is copied before the task
    // is queued.
    engine::MainThreadQueue::Post([self, text = e.ToString()] {
      if (AdmobAds* a = self.get()) a->OnLoadFailed(text);
    });
  };
  ev.closed = [onMain] { onMain(&AdmobAds::OnClosed); };
  ev.paid = [](int64_t micros, const std::string& currency) {
    engine::Log("Banner view paid " + std::to_string(micros) + " " + currency + ".");
    // Micros are millionths of a currency unit: 2500 is logged as 0.002500.
    engine::Log("AdRevenue Event: Revenue = " +
                std::to_string(static_cast<float>(micros) / 1000000.0f) + currency);
  };
  ev.impression = [] { engine::Log("Banner view recorded an impression."); };
  ev.clicked = [] {
    engine::MainThreadQueue::Post([] { isBannerAdClicked = true; });
    engine::Log("Banner view was clicked.");
  };
  ev.opened = [] { engine::Log("Banner view full screen content opened."); };
  _bannerView->SetEvents(std::move(ev));
  engine::Log("Collapsible banner unit: " + _adUnitId);
}

void AdmobAds::DestroyAd() {
  // Cleared even when there is no view, so a later request is not held back.
  isLoading = false;
  if (!_bannerView) return;
  engine::Log("Destroying banner view.");
  _bannerView->Destroy();
  _bannerView.reset();
  isBannerShowing = false;  // no view, nothing showing
}

void AdmobAds::DestroyBanner() {
  // DestroyAd returns early without a view and then leaves this flag alone, so it is cleared here
  // first.
  isBannerShowing = false;
  DestroyAd();
}

void AdmobAds::ShowBanner() {
  if (isBannerShowing || !_bannerView) return;
  _bannerView->Show();
  isBannerShowing = true;
}

void AdmobAds::HideBanner() {
  if (!isBannerShowing || !_bannerView) return;
  _bannerView->Hide();
  isBannerShowing = false;
}

void AdmobAds::OnLoaded() {
  isLoading = false;
  // The event was queued, so the view may have been destroyed before this runs.
  if (!_bannerView) return;
  engine::Log("Banner view loaded an ad with response : " + _bannerView->GetResponseInfo().text);
  // Read before DestroyBanner below, which releases the view.
  const bool collapsible = _bannerView->IsCollapsible();
  engine::Log(collapsible ? "Banner is collapsible." : "Banner is not collapsible.");
  isBannerShowing = true;
  if (!collapsible) {
    DestroyBanner();
    AdsManager::ShowMaxBanner();
  }
}

void AdmobAds::OnLoadFailed(const std::string& error) {
  // The view is kept after a failure; the next LoadAd reuses it instead of creating another.
  isLoading = false;
  isBannerShowing = false;
  engine::Log("Banner view failed to load an ad with error : " + error);
  AdsManager::ShowMaxBanner();
}

void AdmobAds::OnClosed() {
  engine::Log("Banner view full screen content closed.");
  DestroyBanner();
  AdsManager::ShowMaxBanner();
}

void AdmobAds::OnApplicationPause(bool paused) {
  if (!paused) isBannerAdClicked = false;
}

void DDOL::Start() {
  // A later DDOL removes its whole object and returns before it can take over the instance or arm
  // the banner again.
  if (instance && instance.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  instance = this;
  AdmobAds::isBannerCalledFirstTime = true;
  engine::DontDestroyOnLoad(&gameObject());
}

}  // namespace woodyard
