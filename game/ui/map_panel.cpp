// MapPanel: the pending scroll on open and the interstitial on close.
#include "game/ui/map_panel.h"

#include "engine/tween/tweens.h"
#include "services/ads/ads_manager.h"
#include "services/ads/tova_remote_config.h"

namespace woodyard {

void MapPanel::OpenPanel() {
  UiPanel::OpenPanel();
  if (normalizePos < 0) return;
  if (engine::UiAnimation* animation = unlockeAnimation.get()) animation->Restart(kAnimationId);
  if (engine::ScrollView* view = scroll.get()) {
    // The tween's callbacks hold a Ref, so a scroll view destroyed in mid-scroll is skipped
    // instead of used.
    engine::Ref<engine::ScrollView> handle(view);
    engine::Tweens::To(
        [handle] {
          engine::ScrollView* v = handle.get();
          return v ? v->verticalNormalizedPosition() : 0.0f;
        },
        [handle](float y) {
          if (engine::ScrollView* v = handle.get()) v->SetVerticalNormalizedPosition(y);
        },
        normalizePos, kScrollDuration)
        .SetLink(*view);
  }
  // Cleared even when there is no scroll view or animation, so an unused request does not carry
  // over to a later open.
  normalizePos = -1;
}

void MapPanel::ClosePanel() {
  UiPanel::ClosePanel();
  // Requested after the base close, and only while the remote flag is on.
  if (TovaRemoteConfig::Intr_map_pnlclos) AdsManager::ShowInterstitilAd(kClosePlacement, false);
}

}  // namespace woodyard
