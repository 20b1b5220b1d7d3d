// TovaAdmob: the action queue and its dispatcher, the banner request and the app-open ad.
#include "services/ads/tova_admob.h"

#include <cmath>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/device/device_info.h"
#include "services/ads/ad_constants.h"
#include "services/ads/ad_controller.h"
#include "services/ads/ads_manager.h"
#include "services/ads/tova_remote_config.h"

namespace woodyard {
namespace {
// Awake fills Instance only while it is empty, so clearing it on a process reset lets the next
// component claim it.
[[maybe_unused]] const int kReset =
    engine::ProcessReset::Register("TovaAdmob", [] { TovaAdmob::Instance.reset(); });
}  // namespace

void ActionQueue::Push(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  actions_.push_back(std::move(action));
}

// Moves the oldest action out and lets go of the lock before the caller runs it. That order
// matters because actions push further actions, and mutex_ is not recursive: running one under the
// lock would deadlock on Push.
std::function<void()> ActionQueue::Pop() {
  std::lock_guard lock(mutex_);
  // The empty function tests false, which is how Dispatcher tells an idle pass from one with work.
  if (actions_.empty()) return {};
  std::function<void()> a = std::move(actions_.front());
  actions_.pop_front();
  return a;
}

size_t ActionQueue::size() const {
  std::lock_guard lock(mutex_);
  return actions_.size();
}

// A second component leaves Instance alone but still runs a dispatcher for its own queue.
void TovaAdmob::Awake() {
  if (!Instance) Instance = this;
  StartRoutine(Dispatcher());
}

void TovaAdmob::OnDestroy() {
  // Destroyed here on the main thread: the dispatcher that would run a queued destroy dies too.
  if (bannerView) bannerView->Destroy();
  bannerView.reset();
  if (appOpenAd) appOpenAd->Destroy();
  appOpenAd.reset();
}

// Takes at most one action per pass. An action queued by a running action goes behind those
// already waiting, so it runs on a later pass.
engine::Routine TovaAdmob::Dispatcher() {
  for (;;) {
    if (std::function<void()> action = mainThreadQueue->Pop()) {
      // An exception that got past these handlers would leave the loop, and nothing queued
      // afterwards would run.
      try {
        action();
      } catch (const std::exception& e) {
        engine::LogError(std::string("Queued ad action failed: ") + e.what());
      } catch (...) {
        engine::LogError("Queued ad action failed with an unknown exception");
      }
    }
    // The wait is outside the if, so an empty pass suspends too; without it an idle queue would
    // spin here forever.
    co_await engine::WaitRealSeconds(updateDelay);
  }
}

// The action is taken by value so that it lives in the coroutine frame across the wait.
engine::Routine TovaAdmob::After(float gameSeconds, std::function<void()> action) {
  co_await engine::WaitSeconds(gameSeconds);
  action();
}

engine::Routine TovaAdmob::AfterReal(float realSeconds, std::function<void()> action) {
  co_await engine::WaitRealSeconds(realSeconds);
  action();
}

void TovaAdmob::EnqueueOnMainThread(std::function<void()> action) {
  mainThreadQueue->Push(std::move(action));
}

// The callback holds the queue weakly: if the component and its queue are gone when initialisation
// ends, lock() yields null and nothing is posted. The banner switch is read at that moment, not
// when Init is called.
void TovaAdmob::Init() {
  std::weak_ptr<ActionQueue> queue = mainThreadQueue;
  engine::Ref<TovaAdmob> self(this);
  sdk::AdNetwork().Initialize([queue, self] {
    // The network's thread: log, read the switch, queue; nothing else.
    engine::Log("Second ad network initialized");
    if (!TovaRemoteConfig::use_admob_banner) return;
    if (auto q = queue.lock())
      q->Push([self] {
        if (TovaAdmob* t = self.get()) t->RequestBanner();
      });
  });
}

// Queues the request even when called from the main thread, so a ShowBanner called afterwards runs
// once the view has been created.
void TovaAdmob::LoadBanner() {
  engine::Ref<TovaAdmob> self(this);
  EnqueueOnMainThread([self] {
    if (TovaAdmob* t = self.get()) t->RequestBanner();
  });
}

void TovaAdmob::ShowBanner() {
  engine::Ref<TovaAdmob> self(this);
  EnqueueOnMainThread([self] {
    // With no view at this point the call is dropped, not remembered for a later banner.
    if (TovaAdmob* t = self.get(); t && t->bannerView) t->bannerView->Show();
  });
}

void TovaAdmob::HideBanner() {
  engine::Ref<TovaAdmob> self(this);
  EnqueueOnMainThread([self] {
    if (TovaAdmob* t = self.get(); t && t->bannerView) t->bannerView->Hide();
  });
}

void TovaAdmob::SetHeight(const std::string& height) {
  char* end = nullptr;
  const float v = std::strtof(height.c_str(), &end);
  // strtof stops at the first character it cannot use, so "90dp" leaves end short of the string's
  // end and is rejected. It does parse "inf" and "nan", hence the isfinite test.
  if (height.empty() || end != height.c_str() + height.size() || !std::isfinite(v) || v <= 0) {
    engine::LogWarning("Banner height '" + height + "' is not a positive number; keeping " +
                       std::to_string(anchoredBannerHeight));
    return;
  }
  // Takes effect at the next RequestBanner; a banner already created keeps its size.
  anchoredBannerHeight = v;
}

int TovaAdmob::GetBannerHeightDp(int desiredDp, float density) {
  // Written as a negated comparison so that NaN also falls back to 1.
  if (!(density > 0) || !std::isfinite(density)) density = 1.0f;
  // nearbyint rounds halves to even in the default rounding mode: 100 dp at density 2.625 is 262.5
  // and gives 262.
  return static_cast<int>(std::nearbyint(density * static_cast<float>(desiredDp)));
}

sdk::AdSize TovaAdmob::SizeFor(BannerType type, float anchoredHeight, float density) {
  switch (type) {
    case BannerType::MediumRectangleBanner:
      return sdk::AdSize::MediumRectangle();
    case BannerType::IABBanner:
      return sdk::AdSize::IABBanner();
    case BannerType::leaderBoardBanner:
      return sdk::AdSize::Leaderboard();
    case BannerType::AnchoredBannerAutoHeight:
      return sdk::AdSize::AnchoredAdaptive(sdk::AdSize::kFullWidth);
    case BannerType::AnchoredBannerCustomHeight: {
      // The custom size takes dp: the scaled pixel count only goes to the log.
      (void)density;
      // Only the width comes from the adaptive size. The height loses its fraction, so 90.7
      // becomes 90.
      return sdk::AdSize::Custom(sdk::AdSize::AnchoredAdaptive(sdk::AdSize::kFullWidth).width,
                                 static_cast<int>(anchoredHeight));
    }
    // Leaves the switch for the standard size below, which also serves a value outside the
    // enumeration.
    case BannerType::SimpleBanner:
      break;
  }
  return sdk::AdSize::Standard();
}

// Replaces any current view with a new one and starts its load. It runs from queued actions, which
// keeps changes to bannerView on the main thread.
void TovaAdmob::RequestBanner() {
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
  }
  const float density = engine::DeviceInfo::density();
  if (bannerSize == BannerType::AnchoredBannerCustomHeight)
    engine::Log("Final Height: " +
                std::to_string(GetBannerHeightDp(static_cast<int>(anchoredBannerHeight), density)));
  engine::Log("Second network banner unit: " + bannerId);
  bannerView = sdk::AdNetwork().CreateBannerView(
      bannerId, SizeFor(bannerSize, anchoredBannerHeight, density), bannerPosition);
  std::weak_ptr<ActionQueue> queue = mainThreadQueue;
  engine::Ref<TovaAdmob> self(this);
  // Weak, so the handlers given to the view do not own it and keep it alive.
  std::weak_ptr<sdk::BannerView> view = bannerView;
  auto post = [queue](std::function<void()> a) {
    if (auto q = queue.lock()) q->Push(std::move(a));
  };
  sdk::BannerEvents ev;
  // The mediation banner is hidden only once this one has loaded, so it can stay up during the
  // request.
  ev.loaded = [post, self, view] {
    engine::Log("Second network banner loaded");
    post([self, view] {
      AdsManager::HideMaxBanner();
      if (auto v = view.lock())
        engine::Log("Banner Height in pixels: " + std::to_string(v->GetHeightInPixels()));
    });
  };
  ev.loadFailed = [post, self](const sdk::AdError& e) {
    engine::Log("Second network banner failed to load");
    // The error is copied because the reference may not outlive the callback, while the action
    // runs later.
    post([self, e] {
      AdsManager::ShowMaxBanner();
      engine::Log(std::string("[SimAdNetwork]") + "[BANNER] Failed code=" + std::to_string(e.code) +
                  " " + "domain=" + e.domain + " msg=" + e.message + " " +
                  "adapter=" + (e.hasResponseInfo ? e.responseInfo.adapterClassName : "") +
                  " ri=" + (e.hasResponseInfo ? e.responseInfo.text : ""));
      // The retry goes through LoadBanner, so the failed view is destroyed by a queued
      // RequestBanner.
      if (TovaAdmob* t = self.get())
        t->StartRoutine(t->After(5.0f, [self] {
          if (TovaAdmob* a = self.get()) a->LoadBanner();
        }));
    });
  };
  ev.paid = [](int64_t micros, const std::string& currency) {
    engine::Log("Second network banner paid " + std::to_string(micros) + " " + currency);
  };
  ev.impression = [] { engine::Log("Second network banner impression"); };
  ev.clicked = [] { engine::Log("Clicked"); };
  ev.opened = [] { engine::Log("opend"); };
  ev.closed = [] { engine::Log("closed"); };
  // Handlers are attached before the load starts so that no result can arrive without them.
  bannerView->SetEvents(std::move(ev));
  bannerView->LoadAd(sdk::AdRequest{});
}

// Drops the held ad before requesting another, so IsAppOpenAvailable is false until the new ad is
// stored. The result arrives in a callback, which posts the ad back to the queue.
void TovaAdmob::LoadAppOpenAd() {
  engine::Ref<TovaAdmob> self(this);
  std::weak_ptr<ActionQueue> queue = mainThreadQueue;
  EnqueueOnMainThread([self, queue] {
    TovaAdmob* t = self.get();
    if (!t) return;
    if (t->appOpenAd) {
      t->appOpenAd->Destroy();
      t->appOpenAd.reset();
    }
    engine::Log("App open unit: " + t->appOpenID);
    engine::Log("Loading the app open ad.");
    sdk::AdNetwork().LoadAppOpenAd(
        t->appOpenID, {}, [self, queue](std::shared_ptr<sdk::AppOpenAd> ad, const sdk::AdError* e) {
          // The error pointer may be null even when there is no ad, so it is checked again before
          // use. No retry is scheduled here; a later ShowAppOpenAd that finds no ready ad starts
          // another load.
          if (!ad || e) {
            engine::LogError("app open ad failed to load an ad with error : " +
                             (e ? e->ToString() : std::string()));
            return;
          }
          engine::Log("App open ad loaded with response : " + ad->GetResponseInfo().text);
          auto post = [queue](std::function<void()> a) {
            if (auto q = queue.lock()) q->Push(std::move(a));
          };
          sdk::AppOpenEvents ev;
          ev.paid = [](int64_t v, const std::string& c) {
            engine::Log("App open ad paid " + std::to_string(v) + " " + c + ".");
          };
          ev.impression = [] { engine::Log("App open ad recorded an impression."); };
          ev.clicked = [] { engine::Log("App open ad was clicked."); };
          // An ad that opens ends the run of failures, so the next retry delay starts from 2 s
          // again.
          ev.opened = [post, self] {
            engine::Log("App open ad full screen content opened.");
            post([self] {
              if (TovaAdmob* a = self.get()) a->appOpenRetryCount = 0;
            });
          };
          ev.closed = [post, self] {
            post([self] {
              // This only queues the reload, so ShowMrecAfterAppOpen below runs before the closed
              // ad is destroyed.
              if (TovaAdmob* a = self.get()) a->LoadAppOpenAd();
              engine::Log("App open ad full screen content closed.");
              AdController::ShowMrecAfterAppOpen();
            });
          };
          ev.failedToOpen = [post, self](const sdk::AdError& err) {
            post([self, err] {
              TovaAdmob* a = self.get();
              if (!a) return;
              AdConstants::IsAdWasShowing = false;
              engine::LogError("App open ad failed to open full screen content with error : " +
                               err.ToString());
              a->appOpenRetryCount += 1;
              // The delay doubles with each failure in a row: 2 s, 4 s, then 8 s for the third. It
              // is waited in real time, unlike the banner's retry.
              const float delay = std::pow(2.0f, static_cast<float>(a->appOpenRetryCount));
              engine::Log("  Retrying app open in " + std::to_string(static_cast<int>(delay)) +
                          "s...");
              a->StartRoutine(a->AfterReal(delay, [self] {
                if (TovaAdmob* b = self.get()) b->LoadAppOpenAd();
              }));
            });
          };
          // The handlers are in place before the ad is stored, so ShowAppOpenAd cannot show an ad
          // without them.
          ad->SetEvents(std::move(ev));
          post([self, ad] {
            if (TovaAdmob* a = self.get()) a->appOpenAd = ad;
          });
        });
  });
}

// Availability is tested inside the action because queued work ahead of it may replace the ad.
// When none is ready, a load starts but the ad is not shown on arrival; the caller has to ask
// again.
void TovaAdmob::ShowAppOpenAd() {
  engine::Ref<TovaAdmob> self(this);
  EnqueueOnMainThread([self] {
    TovaAdmob* t = self.get();
    if (!t) return;
    if (t->IsAppOpenAvailable()) {
      engine::Log("Showing app open ad.");
      // Undone by the closed handler through ShowMrecAfterAppOpen.
      AdController::HideMrecForAppOpen();
      t->appOpenAd->Show();
    } else {
      engine::Log("App open ad is not ready yet.");
      t->LoadAppOpenAd();
    }
  });
}

bool TovaAdmob::IsAppOpenAvailable() const {
  return appOpenAd && appOpenAd->CanShowAd();
}

}  // namespace woodyard
