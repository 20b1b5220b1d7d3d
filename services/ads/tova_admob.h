// TovaAdmob: the second ad network's manager. It initialises the network and, while the remote
// switch use_admob_banner is on, serves the game's banner in place of the mediation banner
// (hidden while this banner is loaded, shown again and a new request made 5 s of game time after
// each failure). The network calls back on a thread of its own, so everything its callbacks
// cause goes through mainThreadQueue, which the dispatcher drains on the main thread at one
// action per 0.05 s of real time; an action that throws is logged and skipped.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "sdk/adnetwork/ad_network_sdk.h"

namespace woodyard {

enum class BannerType {
  SimpleBanner = 0,
  MediumRectangleBanner = 1,
  IABBanner = 2,
  leaderBoardBanner = 3,
  AnchoredBannerAutoHeight = 4,
  AnchoredBannerCustomHeight = 5,
};

// A first-in-first-out queue any thread appends to and only the dispatcher takes from.
class ActionQueue {
 public:
  void Push(std::function<void()> action);
  std::function<void()> Pop();  // empty when none
  size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> actions_;
};

class TovaAdmob : public engine::Component {
 public:
  static inline engine::Ref<TovaAdmob> Instance;

  std::string bannerId;
  sdk::AdPosition bannerPosition = sdk::AdPosition::Bottom;
  BannerType bannerSize = BannerType::SimpleBanner;
  float anchoredBannerHeight = 100;
  float updateDelay = 0.05f;
  std::string appOpenID;
  int appOpenRetryCount = 0;

  std::shared_ptr<sdk::BannerView> bannerView;
  std::shared_ptr<sdk::AppOpenAd> appOpenAd;
  // Created with the component and never replaced; shared so callbacks outlive nothing.
  std::shared_ptr<ActionQueue> mainThreadQueue = std::make_shared<ActionQueue>();

  void Init();
  void LoadBanner();
  void ShowBanner();
  void HideBanner();
  // Non-numeric, non-finite or <= 0 text keeps the previous height and logs.
  void SetHeight(const std::string& height);
  void LoadAppOpenAd();
  void ShowAppOpenAd();
  bool IsAppOpenAvailable() const;

  // The density-scaled pixels of `desiredDp`; a density <= 0 counts as 1.
  static int GetBannerHeightDp(int desiredDp, float density);
  static sdk::AdSize SizeFor(BannerType type, float anchoredHeight, float density);

  void Awake() override;
  void OnDestroy() override;

 private:
  void EnqueueOnMainThread(std::function<void()> action);
  void RequestBanner();
  engine::Routine Dispatcher();
  engine::Routine After(float gameSeconds, std::function<void()> action);
  engine::Routine AfterReal(float realSeconds, std::function<void()> action);
};

}  // namespace woodyard
