// MoneyStackTrigger: starts the carrier's money collection on entry.
#include "game/production/money_stack_trigger.h"

#include "engine/core/game_object.h"
#include "game/production/inventory.h"

namespace woodyard {

void MoneyStackTrigger::OnEnter(engine::Collider& other) {
  TriggerPad::OnEnter(other);
  Stacker* pile = moneyStack.get();
  if (!pile || pile->StackedItemCount() == 0) return;
  if (Inventory* inventory = other.GetComponent<Inventory>()) inventory->CollectMoney(pile);
}

}  // namespace woodyard
