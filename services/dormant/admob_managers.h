// The second ad network's managers that nothing starts: persistent singletons without behaviour,
// kept so the scenes that place them load, and the member-less AppOpenAdManager.
#pragma once

#include <functional>

#include "engine/core/event.h"
#include "services/core/generic_singleton.h"

namespace woodyard {

class AppOpenAdManager {};

class AdmobInitlizationManager : public GenericSingletonClass<AdmobInitlizationManager> {
 public:
  using admobSDKInitializationAddition = std::function<void()>;

  // Nothing raises the event; subscribing only keeps the handler until it is removed.
  static engine::ListenerId Subscribe(admobSDKInitializationAddition handler) {
    return admobSdkInitializationAddition.Add(std::move(handler));
  }
  static void Unsubscribe(engine::ListenerId id) { admobSdkInitializationAddition.Remove(id); }
  static int SubscriberCount() { return admobSdkInitializationAddition.Count(); }

 private:
  static inline engine::Event<> admobSdkInitializationAddition;
};

class AdmobRewardedInterstitialManager
    : public GenericSingletonClass<AdmobRewardedInterstitialManager> {
 private:
  [[maybe_unused]] bool hasGaveReward = false;
};

class IdleMrecManager : public GenericSingletonClass<IdleMrecManager> {};

class LowIntersititialManager : public GenericSingletonClass<LowIntersititialManager> {};

}  // namespace woodyard
