// BoosterCollectible: the pickup's countdown, pad behaviour and end.
#include "game/progression/booster_collectible.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/while_alive.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/progression/booster_spawner.h"
#include "game/ui/booster_reward_ui_panel.h"

namespace woodyard {

// Carries one floor pickup from Init to its destruction. Init sets the type, the lifetime and the
// panel and makes the pickup active; Update counts down unless a pad contact has set pause;
// Despawn ends it, either from the countdown or through a call that says it was collected. Update,
// OnStay and Despawn do nothing while isActive is false, so the ending runs once per Init.
void BoosterCollectible::Init(const BoosterData& data, float life, BoosterSpawner* owner,
                              UiPanel* panel) {
  for (const CollectibleVisual& visual : collectibleVisual)
    if (engine::GameObject* o = visual.obj.get()) o->SetActive(visual.type == data.type);
  boosterData = data;
  playerTag = data.playerTag;
  boosterType = data.type;
  spawner = owner;
  lifetime = life;
  remainingTime = life;
  uiPanel = panel;
  isActive = true;
  shownSeconds_ = -1;
}

void BoosterCollectible::OnEnter(engine::Collider& other) {
  PanelOpenTriggerPad::OnEnter(other);
  pause = true;
}

void BoosterCollectible::OnStay(engine::Collider& other) {
  if (!isActive) return;
  PanelOpenTriggerPad::OnStay(other);
  auto* panel = dynamic_cast<BoosterRewardUiPanel*>(uiPanel.get());
  if (!panel) {
    // The flag limits the warning to one per pickup, since staying on the pad can bring control
    // here again and again.
    if (!panelWarned_)
      engine::LogWarning("BoosterCollectible " + gameObject().Path() +
                         ": its panel is not a BoosterRewardUiPanel");
    panelWarned_ = true;
    return;
  }
  panel->SetUp(this);
}

void BoosterCollectible::OnExit(engine::Collider& other) {
  PanelOpenTriggerPad::OnExit(other);
  pause = false;
}

void BoosterCollectible::Despawn(bool collected) {
  if (!isActive) return;
  // Cleared before the spawner is told, so a nested or later call to Despawn returns at once and
  // cannot report a second ending.
  isActive = false;
  gameObject().SetActive(false);
  if (BoosterSpawner* s = spawner.get()) s->OnCollectibleDespawned(boosterType, collected, false);
  engine::Tweens::DelayedCall(
      kDestroyDelay,
      engine::WhileAlive(&gameObject(), [](engine::GameObject& o) { engine::Destroy(&o); }))
      .SetLink(gameObject());
}

void BoosterCollectible::Update() {
  if (!isActive || pause) return;
  // Ending here also keeps a zero lifetime out of the division for the filler below.
  if (lifetime <= 0) {
    Despawn(false);
    return;
  }
  remainingTime -= engine::Time::deltaTime();
  if (engine::Image* f = filler.get()) f->fillAmount = remainingTime / lifetime;
  // The text changes once a second; written only then.
  const int shown = static_cast<int>(std::ceil(remainingTime));
  engine::Text* t = timerText.get();
  if (t && shown != shownSeconds_) {
    shownSeconds_ = shown;
    t->SetText(std::to_string(shown));
  }
  if (remainingTime <= 0) Despawn(false);
}

}  // namespace woodyard
