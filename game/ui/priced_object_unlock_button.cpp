// PricedObjectUnlockButton: its price label and the purchase.
#include "game/ui/priced_object_unlock_button.h"

#include <string>

#include "game/core/haptic_feedback_manager.h"
#include "game/core/sound_manager.h"
#include "game/progression/currency_manager.h"
#include "game/progression/locked_object.h"

namespace woodyard {

// Writes a lock's price once at start and, on a click, takes the whole effective price from the
// player's cash and opens the lock.
void PricedObjectUnlockButton::Start() {
  PricedLockedObject* lock = lockedObject.get();
  engine::Text* text = priceText.get();
  if (!lock || !text) return;
  text->SetText(lock->price <= 0 ? kFreeText : std::to_string(lock->price));
}

void PricedObjectUnlockButton::OnClick() {
  PricedLockedObject* lock = lockedObject.get();
  if (!lock || lock->Unlocked()) return;
  const int price = lock->EffectivePrice();
  // Cash equal to the price is enough and leaves 0. A click the player can't afford ends here,
  // without sound or vibration.
  if (CurrencyManager::Cash() < price) return;
  SoundManager::PlayButtonSound();
  HapticFeedbackManager::TapPeekVibrate();
  CurrencyManager::SetCash(CurrencyManager::Cash() - price);
  lock->Unlock();
}

}  // namespace woodyard
