// InventoryToStackerTrigger: the paced scan of the carried items and the hand-over.
#include "game/production/inventory_to_stacker_trigger.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/core/haptic_feedback_manager.h"
#include "game/core/sound_manager.h"
#include "game/production/inventory.h"

namespace woodyard {
namespace {

// Hands carried items over to a stacker, one per interval. OnStay paces the scan and picks both
// the item and its target; Transfer then takes the item out of the inventory, offers it, and asks
// Holds whether it arrived. Holds searches itemsToStack as well as stackedItems, so an item found
// in either list counts as taken.
bool Holds(const Stacker& stacker, const Resource* item) {
  return std::find(stacker.itemsToStack.begin(), stacker.itemsToStack.end(), item) !=
             stacker.itemsToStack.end() ||
         std::find(stacker.stackedItems.begin(), stacker.stackedItems.end(), item) !=
             stacker.stackedItems.end();
}

}  // namespace

void InventoryToStackerTrigger::OnStay(engine::Collider& other) {
  timer += engine::Time::deltaTime();
  if (timer < interval) return;
  // The overshoot is dropped, not carried over: with interval 0.2 and frames of 0.06 s the scan
  // runs on the fourth frame, at 0.24, and counting restarts from 0.
  timer = 0;
  OnStayEvent.Invoke();

  Inventory* inventory = other.GetComponent<Inventory>();
  if (!inventory || inventory->ItemCount() == 0) return;

  Stacker* priority = priorityStacker.get();
  Stacker* regular = stacker.get();
  int chosenIndex = -1;
  Stacker* chosen = nullptr;
  // Priority is decided per item, not for the whole pile: if only the regular stacker accepts the
  // top item, that item goes first, even when the priority stacker would accept one below it.
  for (int i = inventory->ItemCount() - 1; i >= 0; --i) {
    Resource* item = inventory->PeekItemAtIndex(i);
    if (!item) continue;
    if (priority && priority->CanAddItem(item)) {
      chosen = priority;
    } else if (regular && regular->CanAddItem(item)) {
      chosen = regular;
    }
    if (chosen) {
      chosenIndex = i;
      break;
    }
  }
  if (!chosen) {
    engine::Log("No suitable item found to transfer");
    return;
  }
  Transfer(*inventory, chosenIndex, *chosen);
}

void InventoryToStackerTrigger::Transfer(Inventory& inventory, int index, Stacker& target) {
  Resource* item = inventory.TakeItemAtIndex(index);
  if (!item) return;
  target.TryAddItem(item);
  if (!Holds(target, item)) {
    // An item must always sit in some store; this one stays with the carrier.
    engine::LogWarning("Pad " + gameObject().Path() + ": " + target.gameObject().Path() +
                       " did not take '" + item->gameObject().name + "'; it stays carried");
    // AddItem appends, so an item taken from the middle returns on top of the pile.
    inventory.AddItem(item);
    return;
  }
  if (dropItemAudio) SoundManager::PlaySfx(dropItemAudio, 1, engine::Random::Range(0.9f, 1.1f));
  HapticFeedbackManager::TapPopVibrate();
}

}  // namespace woodyard
