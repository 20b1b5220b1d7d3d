// BoosterButtonUi: the HUD offer's countdown, tap and end.
#include "game/ui/booster_button_ui.h"

#include "engine/core/time.h"
#include "engine/core/while_alive.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/core/haptic_feedback_manager.h"
#include "game/core/sound_manager.h"
#include "game/progression/booster_spawner.h"
#include "services/ads/ads_manager.h"

namespace woodyard {

// Arms the offer: until isActive is set here, Update and Despawn return at once. The spawner is
// held through a Ref, so it may disappear before the button does.
void BoosterButtonUi::Init(const BoosterData& data, float life, BoosterSpawner* owner) {
  if (engine::Text* t = nameText.get()) t->SetText(data.uiName);
  boosterData = data;
  spawner = owner;
  boosterType = data.type;
  lifetime = life;
  remainingTime = life;
  isActive = true;
  if (engine::Image* i = icon.get()) i->sprite = data.icon;
}

void BoosterButtonUi::OnClick() {
  // The offer is taken only in the reward callback, and WhileAlive drops that callback if the
  // button has been destroyed by then.
  AdsManager::ShowRewardedAd(kRewardPlacement, engine::WhileAlive(this, [](BoosterButtonUi& b) {
                               SoundManager::PlayButtonSound();
                               HapticFeedbackManager::TapPeekVibrate();
                               b.Despawn(true);
                             }));
}

void BoosterButtonUi::Despawn(bool collected) {
  if (!isActive) return;
  // Cleared before the spawner is told, so expiry and a reward, or a call back into this method,
  // report the offer's end only once.
  isActive = false;
  gameObject().SetActive(false);
  if (BoosterSpawner* s = spawner.get()) s->OnCollectibleDespawned(boosterType, collected, true);
  // The button is hidden immediately, but its object is destroyed only after kDestroyDelay.
  engine::Tweens::DelayedCall(
      kDestroyDelay,
      engine::WhileAlive(&gameObject(), [](engine::GameObject& o) { engine::Destroy(&o); }))
      .SetLink(gameObject());
}

void BoosterButtonUi::Update() {
  if (!isActive) return;
  // A lifetime of zero or less ends the offer here, which also keeps the division below from
  // having a zero divisor.
  if (lifetime <= 0) {
    Despawn(false);
    return;
  }
  remainingTime -= engine::Time::deltaTime();
  // With a lifetime of 30 and 12 seconds left the filler shows 0.4.
  if (engine::Image* f = filler.get()) f->fillAmount = remainingTime / lifetime;
  if (remainingTime <= 0) Despawn(false);
}

}  // namespace woodyard
