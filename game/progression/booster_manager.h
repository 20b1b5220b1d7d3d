// BoosterManager: runs the gameplay scene's boosters. It refuses a second booster of a type that
// is running, switches the type's effect on at the start, counts every booster down in game time,
// switches the effect off at the end and announces the end through OnBoosterCompleted (on which
// the offer spawner schedules its next offers). Each running booster gets a timer row from
// BoosterTimerUIManager.
//
// A missing part of the scene (no timer rows, no assistant registry) is logged and skipped: the
// booster still runs, so the watched ad's reward is never lost. The money box's 1000 counts as
// incoming cash from its start, so the region saves it at once and a booster cut short by leaving
// the scene still pays on the next load; its end lands it as cash, once.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/progression/booster_data.h"

namespace woodyard {

class PlayerUpgradeHandler;
class TractorUpgradeHandler;

class Booster {
 public:
  BoosterType boosterType = BoosterType::PlayerSpeed;
  float duration = 0;
  float remainingTime = 0;
  bool isActive = false;
  engine::Event<Booster&> OnStart;
  engine::Event<Booster&, float> OnTimerUpdate;
  engine::Event<Booster&> OnComplete;

  Booster(BoosterType type, float runTime) : boosterType(type), duration(runTime) {}

  float RemainingTime() const { return remainingTime; }
  bool IsActive() const { return isActive; }

  void Activate();
  void Update(float deltaTime);

  // The money box's reward has been handed over (or counted as incoming): never twice.
  bool rewardCounted = false;
  bool rewardLanded = false;
};

class BoosterManager : public engine::Component {
 public:
  static constexpr int kMoneyBoxReward = 1000;

  static inline engine::Event<BoosterType> OnBoosterCompleted;

  std::vector<std::shared_ptr<Booster>> activeBoosters;
  engine::Ref<PlayerUpgradeHandler> playerUpgradeHandler;
  engine::Ref<TractorUpgradeHandler> tractorUpgradeHandler;

  // The new booster, or null when one of that type is already running.
  Booster* ActivateBooster(BoosterType type, float duration);
  bool IsBoosterActive(BoosterType type) const;
  int ActiveBoosterCount() const { return static_cast<int>(activeBoosters.size()); }

  void Update() override;

  // "15", "12.5": the duration as the start line prints it.
  static std::string FormatSeconds(float seconds);

 private:
  void HandleStart(Booster& booster);
  void HandleTick(Booster& booster, float remaining);
  void HandleComplete(Booster& booster);
  void SetEffect(BoosterType type, bool enable);
  void StartSuperAssistant();
  void EndSuperAssistant();
  static void CountMoneyBox(Booster& booster);
  static void PayMoneyBox(const std::shared_ptr<Booster>& booster);
};

}  // namespace woodyard
