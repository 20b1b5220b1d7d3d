// The native-ads SDK: an ad holder component loads a native ad for its unit and fills the ad
// display of its layout (headline, icon image); the holder raises its ad-loaded event on the main
// thread once the creative is in place. A creative may come without an icon, leaving the icon
// image without a sprite.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace sdk {

struct NativeAdContent {
  std::string headline;
  std::string iconSprite;  // empty: the creative has no icon
};

class NativeAdsSdk {
 public:
  virtual ~NativeAdsSdk() = default;
  // `done` runs on the main thread: true with the creative, or false when no ad filled.
  virtual void LoadAd(const std::string& unit,
                      std::function<void(bool filled, const NativeAdContent& content)> done) = 0;
};

// The process's native-ads SDK.
NativeAdsSdk& NativeAds();
// Installs another SDK (tests); null puts the simulated one back.
void SetNativeAds(NativeAdsSdk* sdk);

// Where a layout shows the creative.
class NativeAdDisplay : public engine::Component {
 public:
  engine::Ref<engine::Text> headline;
  engine::Ref<engine::Image> iconImage;
};

struct NativeAdLoadedArgs {
  std::string unit;
};

class NativeAdHolder : public engine::Component {
 public:
  std::string adUnitId = "sim-native";
  engine::Ref<NativeAdDisplay> adDisplay;
  bool loadOnStart = false;

  // Raised with the holder and the unit after the display shows the new creative.
  engine::Event<NativeAdHolder&, const NativeAdLoadedArgs&> onAdLoaded;

  // A load that lands after the holder is gone is dropped.
  void LoadAd();
  bool isLoaded() const { return loaded_; }

  void Start() override;

 private:
  void Show(const NativeAdContent& content);
  bool loaded_ = false;
};

}  // namespace sdk
