// The native-ad icon fallback.
#include "services/debug/check_logo.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace woodyard {
namespace {

engine::Image* IconImage(const sdk::NativeAdHolder* holder) {
  if (!holder) return nullptr;
  sdk::NativeAdDisplay* display = holder->adDisplay.get();
  return display ? display->iconImage.get() : nullptr;
}

}  // namespace

void CheckLogo::Awake() {
  if (nativeAdHolder) {
    Subscribe();
  } else if (auto* found = GetComponentInParent<sdk::NativeAdHolder>()) {
    nativeAdHolder = found;
    engine::Log("CheckLogo: native ad holder assigned at run time on " + gameObject().name);
    Subscribe();
  } else {
    engine::LogWarning("CheckLogo: a native ad holder must be assigned on " + gameObject().name);
  }
  HideBigImage();
  if (engine::Image* icon = IconImage(nativeAdHolder.get()); icon && !icon->sprite.empty()) {
    icon->sprite.clear();
  }
}

void CheckLogo::OnDestroy() {
  if (sdk::NativeAdHolder* holder = subscribedTo_.get()) holder->onAdLoaded.Remove(listener_);
  subscribedTo_.reset();
  StopAllRoutines();
}

void CheckLogo::Subscribe() {
  sdk::NativeAdHolder* holder = nativeAdHolder.get();
  // A destroyed CheckLogo is gone for handles before its OnDestroy runs: a load in between is
  // not its business any more.
  engine::Ref<CheckLogo> self(this);
  listener_ = holder->onAdLoaded.Add(
      [self](sdk::NativeAdHolder& sender, const sdk::NativeAdLoadedArgs& args) {
        if (CheckLogo* logo = self.get()) logo->OnNativeAdLoaded(sender, args);
      },
      this);
  subscribedTo_ = holder;
}

void CheckLogo::HideBigImage() {
  if (engine::CanvasGroup* group = bigImgCanvasGrp.get()) group->alpha = 0;
}

void CheckLogo::OnNativeAdLoaded(sdk::NativeAdHolder& /*sender*/,
                                 const sdk::NativeAdLoadedArgs& /*args*/) {
  if (!nativeAdHolder) return;
  HideBigImage();
  StartRoutine(CheckAdLogoCreative());
}

engine::Routine CheckLogo::CheckAdLogoCreative() {
  if (!nativeAdHolder) co_return;
  co_await engine::WaitSeconds(kCheckDelay);
  engine::Image* icon = IconImage(nativeAdHolder.get());
  if (!icon) co_return;
  engine::CanvasGroup* group = bigImgCanvasGrp.get();
  if (!group) co_return;
  if (icon->sprite.empty()) {
    group->alpha = 1;
    if (!group->gameObject().activeSelf()) group->gameObject().SetActive(true);
  } else {
    group->alpha = 0;
  }
}

}  // namespace woodyard
