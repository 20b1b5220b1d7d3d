// The ad controller's sample hook subscriber.
#include "services/debug/plugin_callbacks_test.h"

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "sdk/remoteconfig/remote_config_sdk.h"
#include "services/ads/ad_constants.h"
#include "services/ads/ad_controller.h"

namespace woodyard {
namespace {

[[maybe_unused]] const int kReset = engine::ProcessReset::Register(
    "PluginCallbacksTest", [] { PluginCallbacksTest::instance.reset(); });

}  // namespace

void PluginCallbacksTest::Awake() {
  PluginCallbacksTest* live = instance.get();
  if (live && live != this) {
    engine::Destroy(&gameObject());
    return;
  }
  instance = this;
}

void PluginCallbacksTest::OnEnable() {
  AdController::noRewardedVideoMethod.Add([this] { NoRewardedVideo(); }, this);
  AdController::cancelRewardedAdMethod.Add([this] { CancelRewardedAd(); }, this);
  AdController::reviewDialogMethod.Add([this] { promptReviewDialog(); }, this);
}

void PluginCallbacksTest::OnDisable() {
  AdController::noRewardedVideoMethod.RemoveOwner(this);
  AdController::cancelRewardedAdMethod.RemoveOwner(this);
  AdController::reviewDialogMethod.RemoveOwner(this);
}

void PluginCallbacksTest::NoRewardedVideo() {
  engine::Log(
      "=========================================================== No "
      "Rewards===========================================================");
}

void PluginCallbacksTest::CancelRewardedAd() {
  engine::Log("========== Cancel Reward =================");
}

void PluginCallbacksTest::EarnedReward() {
  engine::Log("========== Earned Reward =================");
}

void PluginCallbacksTest::promptReviewDialog() {
  if (!AdConstants::shouldDisplayRateMenu()) return;
  engine::Log("Rate event called");
  const bool portrait = engine::Screen::orientation() == engine::ScreenOrientation::Portrait;
  // A missing template is logged by the lookup; the dialog is then skipped.
  if (engine::TemplateRef dialog =
          engine::Assets::LoadTemplateByName(portrait ? kPortraitRateDialog : kRateDialog)) {
    dialog.Instantiate();
  }
  if (AdController* controller = AdController::instance.get()) {
    controller->HideBannerAd(AdController::BannerAdTypes::NATIVE);
  }
}

void PluginCallbacksTest::OnRemoteDataFetched() {
  engine::Log("Remote data fetched: " + dummyRemoteKey);
  const sdk::RemoteConfigSdk& remote = sdk::RemoteConfig();
  for (const std::string& key : remote.Keys()) {
    if (dummyRemoteKey.find(key) == std::string::npos) continue;
    try {
      const double value = remote.GetValue(key).DoubleValue();
      // Truncated toward zero; a value out of int's range is not a number of this key.
      if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<int>::max()) {
        throw std::invalid_argument("value out of range");
      }
      dummyDefaultRemoteValue = static_cast<int>(value);
    } catch (const std::exception& e) {
      engine::LogError(std::string("Error Occur: ") + e.what());
    }
  }
}

}  // namespace woodyard
