// TestingAds: the debug ad panel. Its buttons drive every ad format of the ad controller with
// test placements, open the mediation debugger and the rate prompt and send a test analytics
// event; every button that needs the controller does nothing without one. While enabled it
// mirrors the latest log line into its debug text.
//
// Log lines may be written on any thread: the handler only keeps the latest text under a lock,
// and the next Update puts it on the text, so only the last line of a frame is ever visible.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

namespace woodyard {

class TestingAds : public engine::Component {
 public:
  engine::Ref<engine::Text> debugText;
  engine::Vec2 textSize;  // the text's rectangle when the panel was enabled

  void ShowAppOpen();
  void ShowDebugger();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void ShowAdaptiveBanner();
  void HideAdaptiveBanner();
  void DestroyAdaptiveBanner();
  void ShowNativeBanner();
  void HideNativeBanner();
  void DestroyNativeBanner();
  void ShowIdleNativeBanner() {}
  void HideIdleNativeBanner() {}
  void RequestStaticAd();
  void ShowStaticAd();
  void RequestInterstitilAd();
  void ShowInterstitilAd();
  void RequestRewardedAd();
  void ShowRewardedAd();
  void RequestRewardedInterstitialAd();
  void ShowRewardedInterstitialAd();
  void ShowRateUs();
  void CheckAndShowRewardedAd();
  void TestEvent();

  // The log-message event's handler; any thread.
  void ShowLogsOnText(std::string_view logString, std::string_view stackTrace,
                      engine::LogLevel type);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int logHandler_ = 0;
  std::mutex mutex_;
  std::string latest_;  // guarded by mutex_
  std::atomic<bool> hasLatest_{false};
};

}  // namespace woodyard
