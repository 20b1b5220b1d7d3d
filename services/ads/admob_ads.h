// AdmobAds: the second network's collapsible bottom banner. Until that network is built no
// instance exists and requests do nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace woodyard {

class AdmobAds : public engine::Component {
 public:
  static inline engine::Ref<AdmobAds> Instance;
  void Awake() override { Instance = this; }
  void RequestBanner() {}
  void Init() {}
  void ShowBanner() {}
  void HideBanner() {}
};

}  // namespace woodyard
