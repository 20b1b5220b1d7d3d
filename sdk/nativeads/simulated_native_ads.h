// SimulatedNativeAds: native ads without a network. A load ends `latencyFrames` frames later on
// the main thread with the creative set here (an icon by default) or, once after FailNextLoad, no
// fill. Calls go to sdk.jsonl as nativeads.LoadAd with the unit. Main thread only.
#pragma once

#include "sdk/nativeads/native_ads_sdk.h"

namespace sdk {

class SimulatedNativeAds final : public NativeAdsSdk {
 public:
  static SimulatedNativeAds& Get();

  void LoadAd(const std::string& unit,
              std::function<void(bool filled, const NativeAdContent& content)> done) override;

  // The creative the next loads serve; an empty icon serves one without an icon.
  void SetCreative(NativeAdContent content) { creative_ = std::move(content); }
  void FailNextLoad() { failNext_ = true; }
  void SetLatencyFrames(int frames) { latencyFrames_ = frames < 0 ? 0 : frames; }
  int loads() const { return loads_; }
  void Reset() { *this = SimulatedNativeAds(); }

 private:
  NativeAdContent creative_{"Sim native ad", "cash_icon"};
  bool failNext_ = false;
  int latencyFrames_ = 1;
  int loads_ = 0;
};

}  // namespace sdk
