// BoosterCollectible: a booster offered as a pad on the floor. It counts its lifetime down while
// nobody stands on it; standing still on it opens the shared booster reward panel, set up for
// this pickup. Taken (the panel's rewarded ad granted) or run out, it hides, tells the spawner,
// and is destroyed 2 s later.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/production/panel_open_trigger_pad.h"
#include "game/progression/booster_data.h"

namespace woodyard {

class BoosterSpawner;

class BoosterCollectible : public PanelOpenTriggerPad {
 public:
  static constexpr float kDestroyDelay = 2.0f;

  // The look of the pickup for one type.
  struct CollectibleVisual {
    engine::Ref<engine::GameObject> obj;
    BoosterType type = BoosterType::PlayerSpeed;
  };

  engine::Ref<engine::Text> timerText;
  engine::Ref<engine::Image> filler;
  float lifetime = 0;
  float remainingTime = 0;
  BoosterType boosterType = BoosterType::PlayerSpeed;
  engine::Ref<BoosterSpawner> spawner;
  bool isActive = false;
  BoosterData boosterData;
  std::vector<CollectibleVisual> collectibleVisual;
  bool pause = false;  // the player stands on it

  void Init(const BoosterData& data, float life, BoosterSpawner* owner, UiPanel* panel);
  void OnEnter(engine::Collider& other) override;
  void OnStay(engine::Collider& other) override;
  void OnExit(engine::Collider& other) override;
  // Nothing once the offer has gone: a late reward changes nothing.
  void Despawn(bool collected);

  void Update() override;

 private:
  bool panelWarned_ = false;
  int shownSeconds_ = -1;
};

}  // namespace woodyard
