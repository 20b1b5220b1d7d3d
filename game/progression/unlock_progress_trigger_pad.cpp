// UnlockProgressTriggerPad: the stand-still test, the payment and the tokens.
#include "game/progression/unlock_progress_trigger_pad.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/pool/object_pool.h"
#include "engine/tween/tweens.h"
#include "game/control/movement_input.h"
#include "game/core/haptic_feedback_manager.h"
#include "game/production/inventory.h"
#include "game/production/resource.h"
#include "game/progression/currency_manager.h"
#include "game/progression/locked_object.h"

namespace woodyard {

// Turns standing on the pad into a gradual payment and finally an open lock. OnStay checks the
// contact and starts two routines: one moves cash into the lock frame by frame and opens it, the
// other only throws tokens for show. They do not talk to each other; both look at the lock and the
// cash balance again after each wait. The two handles keep a second copy of either routine from
// starting and let OnExit stop them.
void UnlockProgressTriggerPad::Start() {
  PricedLockedObject* lock = lockedObject.get();
  if (!lock) return;
  ShowPayment(*lock);
  if (engine::Text* text = unlockNameText.get()) text->SetText(lock->unlockName);
}

void UnlockProgressTriggerPad::ShowPayment(const PricedLockedObject& lock) {
  if (engine::Image* fill = fillerImg.get()) fill->SetFillAmount(lock.PaidFraction());
  if (engine::Text* text = priceText.get()) text->SetText(std::to_string(lock.Remaining()));
}

void UnlockProgressTriggerPad::OnStay(engine::Collider& other) {
  // Raised before the tests, so listeners hear of contacts that cannot pay as well.
  OnStayEvent.Invoke();
  PricedLockedObject* lock = lockedObject.get();
  // An open lock has nothing left to pay: no second Unlock, sound or analytics.
  if (!lock || lock->Unlocked()) return;
  if (!other.GetComponent<Inventory>()) return;
  MovementInput* input = other.GetComponent<MovementInput>();
  if (!input) return;
  // Contacts run before Update, so read this frame's stick first.
  input->Poll();
  // The stick gates only the start; routines already running end by themselves or in OnExit.
  if (input->_movementInputDetected) return;
  // OnStay repeats while the contact lasts, hence the running test. The token routine also ends
  // when cash runs out, and a later contact starts it again.
  if (!IsRoutineRunning(unlockRoutine)) unlockRoutine = StartRoutine(PaymentRoutine());
  if (!IsRoutineRunning(cashRoutine))
    cashRoutine = StartRoutine(TokenRoutine(engine::Ref<engine::GameObject>(&other.gameObject())));
}

void UnlockProgressTriggerPad::OnExit(engine::Collider& other) {
  TriggerPad::OnExit(other);
  StopRoutines();
}

void UnlockProgressTriggerPad::StopRoutines() {
  if (unlockRoutine) StopRoutine(unlockRoutine);
  if (cashRoutine) StopRoutine(cashRoutine);
  unlockRoutine = {};
  cashRoutine = {};
}

engine::Routine UnlockProgressTriggerPad::PaymentRoutine() {
  engine::Ref<PricedLockedObject> lockRef = lockedObject;
  PricedLockedObject* lock = lockRef.get();
  if (!lock) co_return;
  // A duration of 0 or less pays the whole price in the first step.
  const bool timed = unlockDuration > 0 && std::isfinite(unlockDuration);
  // Places the clock where the earlier payment left it. With a price of 100, 40 paid and a
  // duration of 2 s it starts at 0.8 s, so the other 60 take 1.2 s.
  float elapsed = timed ? unlockDuration * lock->PaidFraction() : 0.0f;
  // The lock is resolved again each frame because it can disappear during the wait.
  while ((lock = lockRef.get()) && lock->CanUnlock()) {
    const int paid = lock->Paid();
    if (paid >= lock->price) break;
    elapsed += engine::Time::deltaTime();
    const double fraction = timed ? std::clamp(elapsed / unlockDuration, 0.0f, 1.0f) : 1.0;
    // Halves go to the even neighbour (the default rounding mode).
    const int target = static_cast<int>(std::nearbyint(fraction * lock->price));
    // Pays what is due by now, capped by the cash at hand: with a target of 50, 40 paid and 5
    // cash, 5 is paid. For a small price the rounded target often equals the paid amount, and the
    // frame then pays nothing.
    const int payment = std::min(target - paid, CurrencyManager::Cash());
    if (payment > 0) {
      // No wait lies between crediting the lock and taking the cash, so a routine stopped at its
      // wait cannot leave a payment half done.
      lock->SetPaid(paid + payment);
      CurrencyManager::SetCash(CurrencyManager::Cash() - payment);
      ShowPayment(*lock);
    }
    co_await engine::NextFrame();
  }
  lock = lockRef.get();
  // The loop also ends when the lock vanishes or may not be unlocked, so the state is tested
  // again. A lock already paid in full but still locked skips the loop's payment and opens here.
  if (lock && lock->Locked() && lock->Remaining() <= 0) {
    ShowPayment(*lock);
    lock->Unlock();
  }
  unlockRoutine = {};
}

engine::Routine UnlockProgressTriggerPad::TokenRoutine(engine::Ref<engine::GameObject> player) {
  engine::Ref<PricedLockedObject> lockRef = lockedObject;
  while (true) {
    PricedLockedObject* lock = lockRef.get();
    if (!lock || !lock->CanUnlock() || lock->Paid() >= lock->price || CurrencyManager::Cash() <= 0)
      break;
    engine::GameObject* from = player.get();
    if (from && cashPrefab) {
      const engine::Vec3 at = from->transform().position() + engine::Vec3{0, kTokenHeight, 0};
      if (engine::GameObject* token =
              SpawnPooled(cashPrefab, at, engine::Quat::Identity(), nullptr)) {
        engine::Ref<engine::GameObject> tokenRef(token);
        // A pooled token can be despawned and reused before its jump ends. The reference would
        // then still resolve, but the life number differs, and the callback leaves the new user's
        // token alone.
        const uint32_t life = engine::Pool::LifeOf(*token);
        engine::Tweens::Jump(token->transform(), transform().position(), kTokenJumpPower, 1,
                             kTokenJumpDuration)
            .SetEase(engine::Ease::InOutQuad)
            .OnComplete([tokenRef, life] {
              HapticFeedbackManager::TapPopVibrate();
              engine::GameObject* o = tokenRef.get();
              if (o && engine::Pool::LifeOf(*o) == life) engine::Pool::Despawn(*o);
            });
      }
    }
    // Tokens leave every 0.1 s and fly for 0.2 s, so about two are in the air at a time.
    co_await engine::WaitSeconds(kTokenInterval);
  }
  cashRoutine = {};
}

}  // namespace woodyard
