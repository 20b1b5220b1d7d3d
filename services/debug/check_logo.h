// CheckLogo: a fallback for native-ad creatives without an icon. Half a second of game time after
// each ad load of its holder it shows the big-image layout when the icon image has no sprite, and
// hides it otherwise. Each load starts its own check; a check waits while the game is paused.
// It leaves the holder's event and stops its checks when it goes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "sdk/nativeads/native_ads_sdk.h"

namespace engine {
class CanvasGroup;
}

namespace woodyard {

class CheckLogo : public engine::Component {
 public:
  static constexpr float kCheckDelay = 0.5f;

  engine::Ref<sdk::NativeAdHolder> nativeAdHolder;  // else found on the object or its parents
  engine::Ref<engine::CanvasGroup> bigImgCanvasGrp;

  void OnNativeAdLoaded(sdk::NativeAdHolder& sender, const sdk::NativeAdLoadedArgs& args);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void HideBigImage();
  engine::Routine CheckAdLogoCreative();

  engine::ListenerId listener_ = 0;
  engine::Ref<sdk::NativeAdHolder> subscribedTo_;
};

}  // namespace woodyard
