// PluginCallbacksTest: a sample subscriber of the ad controller's hook events, beside the debug
// ad panel. The first one is published; a later one destroys its own object. It is not kept
// across scenes, and its handle reads as none once its object is destroyed.
//
// Its review hook opens the native-style rate dialog: the portrait template in portrait, the
// landscape one otherwise, loaded by name from the templates; a missing template is logged and
// skipped.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace woodyard {

class PluginCallbacksTest : public engine::Component {
 public:
  static constexpr const char* kPortraitRateDialog = "PotraitNativeAndroidRateDialogMenu";
  static constexpr const char* kRateDialog = "NativeAndroidRateDialogMenu";

  static inline engine::Ref<PluginCallbacksTest> instance;
  static PluginCallbacksTest* Instance() { return instance.get(); }

  std::string dummyRemoteKey;
  int dummyDefaultRemoteValue = 0;

  void NoRewardedVideo();
  void CancelRewardedAd();
  void promptReviewDialog();
  // Subscribed to nothing.
  void EarnedReward();
  // Subscribed to nothing: the controller never raises a remote-configuration event.
  void OnRemoteDataFetched();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace woodyard
