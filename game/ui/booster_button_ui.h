// BoosterButtonUi: a booster offered as a HUD button; tapping it plays a rewarded ad at
// "All_powerup_get", whose reward takes the offer. Its lifetime counts down without pause.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progression/booster_data.h"

namespace woodyard {

class BoosterSpawner;

class BoosterButtonUi : public engine::Component {
 public:
  static constexpr const char* kRewardPlacement = "All_powerup_get";
  static constexpr float kDestroyDelay = 2.0f;

  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Image> filler;
  engine::Ref<engine::Image> icon;
  float lifetime = 0;
  float remainingTime = 0;
  BoosterType boosterType = BoosterType::PlayerSpeed;
  engine::Ref<BoosterSpawner> spawner;
  bool isActive = false;
  BoosterData boosterData;

  void Init(const BoosterData& data, float life, BoosterSpawner* owner);
  void OnClick();
  // Nothing once the offer has gone: a late reward changes nothing.
  void Despawn(bool collected);

  void Update() override;
};

}  // namespace woodyard
