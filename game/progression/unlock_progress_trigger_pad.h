// UnlockProgressTriggerPad: the pay pad on the floor in front of a priced lock. While the worker
// stands still on it, cash drains into the lock over unlockDuration seconds of game time for the
// whole price (a resumed payment continues from the paid fraction), and flying cash tokens show
// it; when nothing remains the lock opens. Leaving the pad stops both at once; the part paid so
// far stays saved. The pad does nothing while its lock is open.
#pragma once

#include "engine/assets/template_ref.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/production/trigger_pad.h"

namespace woodyard {

class PricedLockedObject;

class UnlockProgressTriggerPad : public TriggerPad {
 public:
  static constexpr float kTokenHeight = 2.5f;
  static constexpr float kTokenJumpPower = 2.0f;
  static constexpr float kTokenJumpDuration = 0.2f;
  static constexpr float kTokenInterval = 0.1f;

  engine::Ref<PricedLockedObject> lockedObject;
  engine::Ref<engine::Image> fillerImg;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Text> unlockNameText;
  engine::Ref<engine::Image> borderImg;  // not driven by code
  float unlockDuration = 2.0f;
  engine::TemplateRef cashPrefab;
  engine::RoutineHandle unlockRoutine;  // none while not running
  engine::RoutineHandle cashRoutine;

  void Start() override;
  void OnStay(engine::Collider& other) override;
  void OnExit(engine::Collider& other) override;

  bool IsPaying() const { return IsRoutineRunning(unlockRoutine); }

 private:
  engine::Routine PaymentRoutine();
  engine::Routine TokenRoutine(engine::Ref<engine::GameObject> player);
  void ShowPayment(const PricedLockedObject& lock);
  void StopRoutines();
};

}  // namespace woodyard
