// The simulated native-ads SDK and the holder component over whichever SDK is installed.
#include "sdk/nativeads/simulated_native_ads.h"

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/core/sim_support.h"

namespace sdk {
namespace {

// Ends each simulated load some frames after the call and puts the result on a holder's display. A
// holder calls LoadAd on whatever NativeAds() returns, and the callback either logs the miss or
// runs Show, which fills the display, marks the holder loaded and raises its event.
NativeAdsSdk* g_installed = nullptr;

const int kReset =
    engine::ProcessReset::Register("SimulatedNativeAds", [] { SimulatedNativeAds::Get().Reset(); });

}  // namespace

SimulatedNativeAds& SimulatedNativeAds::Get() {
  (void)kReset;
  static SimulatedNativeAds sim;
  return sim;
}

void SimulatedNativeAds::LoadAd(
    const std::string& unit,
    std::function<void(bool filled, const NativeAdContent& content)> done) {
  ++loads_;
  RecordCall("nativeads", "LoadAd", unit);
  const bool filled = !failNext_;
  failNext_ = false;
  // The creative is copied now, so a later SetCreative leaves a load already under way unchanged.
  PostAfterFrames(latencyFrames_, [filled, content = creative_, done = std::move(done)] {
    if (done) done(filled, content);
  });
}

NativeAdsSdk& NativeAds() {
  return g_installed ? *g_installed : SimulatedNativeAds::Get();
}

void SetNativeAds(NativeAdsSdk* sdk) {
  g_installed = sdk;
}

void NativeAdHolder::Start() {
  if (loadOnStart) LoadAd();
}

void NativeAdHolder::LoadAd() {
  engine::Ref<NativeAdHolder> self(this);
  NativeAds().LoadAd(adUnitId, [self](bool filled, const NativeAdContent& content) {
    NativeAdHolder* holder = self.get();
    if (!holder) return;
    if (!filled) {
      // A miss leaves an earlier creative on display and isLoaded() as it was.
      engine::LogWarning("Native ad: no fill for " + holder->adUnitId);
      return;
    }
    holder->Show(content);
  });
}

void NativeAdHolder::Show(const NativeAdContent& content) {
  if (NativeAdDisplay* display = adDisplay.get()) {
    if (display->headline) display->headline->text = content.headline;
    if (display->iconImage) display->iconImage->sprite = content.iconSprite;
  }
  // Set before the event so that its handlers see isLoaded() true; a holder without a display gets
  // here too.
  loaded_ = true;
  onAdLoaded.Invoke(*this, NativeAdLoadedArgs{adUnitId});
}

}  // namespace sdk
