// AdsManager: the one door from the game to advertising. Every static operation looks its target
// up at the call and does nothing when it is missing; a rewarded request with no ad controller
// grants its reward at once. The ad controllers come later; until then nothing shows.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace woodyard {

class AdsManager : public engine::Component {
 public:
  static inline engine::Ref<AdsManager> instance;

  static void ShowInterstitilAd(const std::string& placement, bool showAdBreak);
  static void ShowRewardedAd(const std::string& placement,
                             const std::function<void()>& rewardAction);
  static bool IsInterstitialAvailable();
  static bool IsRewardedAvailable();
  static void ShowMrec(const std::string& placement);
  static void HideMrec();
  static void ShowMaxBanner();
  static void HideMaxBanner();
  static void ShowBanner();
  static void HideBanner();
  static void SendFirebaseEevents(const std::string& eventName);

  void StartAdBreakCoroutine();
  void StopAdBreakCoroutine();
  void ContinueADBreak();

  void Awake() override;
};

}  // namespace woodyard
