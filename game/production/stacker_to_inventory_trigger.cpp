// StackerToInventoryTrigger: the paced hand-out from the stacker to the carrier.
#include "game/production/stacker_to_inventory_trigger.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/production/inventory.h"

namespace woodyard {

void StackerToInventoryTrigger::OnStay(engine::Collider& other) {
  timer += engine::Time::deltaTime();
  if (timer < interval) return;
  // Time past the interval is dropped, not carried over: with 0.15 s frames and the 0.2 s
  // interval, an item moves every 0.30 s.
  timer = 0;
  OnStayEvent.Invoke();

  Inventory* inventory = other.GetComponent<Inventory>();
  Stacker* source = stacker.get();
  // Room is checked before taking, because a taken item has already left the stack.
  if (!inventory || inventory->ItemCount() >= inventory->maxItems) return;
  if (!source || source->PlacedItemCount() == 0) return;
  if (Resource* item = source->TakeLastItem()) inventory->AddItem(item);
}

}  // namespace woodyard
