// AdsManager: the one door from the game to advertising. Every static operation looks its target
// up at the call (AdController::instance, AdmobAds::Instance) and does nothing when it is
// missing; a rewarded request with no ad controller grants its reward at once.
//
// It also owns the timed ad break: after Intr_timer_ad seconds of game time (counted in 1 s
// steps; 0 or less means off) it queues AdBreakPanel through the scene's PanelManager as soon as
// an interstitial is loaded and out of capping; the panel's continue button (ContinueADBreak)
// shows "Intr_AdBreak_ad", closes the panel and counts again. A queued panel that is lost with
// its scene (its queue or the panel destroyed) starts a new count instead of holding the break.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/ui/ui_panel.h"

namespace woodyard {

class PanelManager;

class AdsManager : public engine::Component {
 public:
  static constexpr const char* kAdBreakPlacement = "Intr_AdBreak_ad";

  static inline engine::Ref<AdsManager> instance;

  engine::RoutineHandle adBreakCoroutine;  // none until started; kept while the panel is queued
  float adBreakTimerCheck = 60;
  engine::Ref<UiPanel> AdBreakPanel;
  bool disableAds = false;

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

  // The ad break's panel waits in (or is shown by) a panel queue.
  bool isAdBreakQueued() const { return queued_; }

  void Awake() override;

 private:
  engine::Routine AdBreakRoutine();
  engine::Routine InterstitialWithLead(std::string placement);

  bool queued_ = false;
};

}  // namespace woodyard
