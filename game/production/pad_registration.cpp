// Registers the inventory and every floor pad under their class and field names.
#include "game/production/pad_registration.h"

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/ui/image.h"
#include "game/production/inventory.h"
#include "game/production/inventory_to_stacker_trigger.h"
#include "game/production/money_stack_trigger.h"
#include "game/production/pad_highlight.h"
#include "game/production/panel_open_trigger_pad.h"
#include "game/production/progress_trigger_pad.h"
#include "game/production/stacker_to_inventory_trigger.h"
#include "game/production/trigger_pad.h"

namespace woodyard {

// Binds the inventory and the floor pads to string names through one shared component registry.
// Field exposes a member, Derived a value worked out by a method, and Method something that can be
// called by name. TriggerPad is registered ahead of the pads that name it as their base, and those
// list just what they add. The strings stand apart from the C++ names, so renaming a member leaves
// its key as it was.
void RegisterPadComponents() {
  auto& registry = engine::ComponentRegistry::Get();

  // Running state (items, carryLayerIndex) is registered beside the designer values, while the
  // save key and the unsaved flag stay private. CanAddItems is worked out on each read: with
  // maxItems 10 it turns false at the tenth item.
  registry.Register<Inventory>("Inventory")
      .Field("maxItems", &Inventory::maxItems)
      .Field("stackPoint", &Inventory::stackPoint)
      .Field("stackSize", &Inventory::stackSize)
      .Field("stackGaps", &Inventory::stackGaps)
      .Field("stackItemRotation", &Inventory::stackItemRotation)
      .Field("stackOffset", &Inventory::stackOffset)
      .Field("characterAnimator", &Inventory::characterAnimator)
      .Field("carryLayerName", &Inventory::carryLayerName)
      .Field("jumpPower", &Inventory::jumpPower)
      .Field("jumpDuration", &Inventory::jumpDuration)
      .Field("ease", &Inventory::ease)
      .Field("itemPlaceParticleEffect", &Inventory::itemPlaceParticleEffect)
      .Field("canCollectMoney", &Inventory::canCollectMoney)
      .Field("moneyCollectPoint", &Inventory::moneyCollectPoint)
      .Field("moneyCollectEffect", &Inventory::moneyCollectEffect)
      .Field("moneyCollectAudio", &Inventory::moneyCollectAudio)
      .Field("itemCollectAudio", &Inventory::itemCollectAudio)
      .Field("vibrateOnItemCollect", &Inventory::vibrateOnItemCollect)
      .Field("items", &Inventory::items)
      .Field("carryLayerIndex", &Inventory::carryLayerIndex)
      .Derived("ItemCount", &Inventory::ItemCount)
      .Derived("CanAddItems", &Inventory::CanAddItems)
      .Derived("CarryLayerWeight", &Inventory::CarryLayerWeight)
      .Method("SetCapacity", &Inventory::SetCapacity)
      .Method("CollectMoney", [](Inventory& inventory, engine::Ref<Stacker> moneyStack) {
        // The registered call carries a reference while CollectMoney takes a plain pointer; an
        // empty reference arrives there as null.
        inventory.CollectMoney(moneyStack.get());
      });

  // Show and Hide are registered by name so that pad events can be wired to them. isShown reads
  // the highlight object's own active flag and is false when no highlight is set.
  registry.Register<PadHighlight>("PadHighlight")
      .Field("highlight", &PadHighlight::highlight)
      .Method("Show", &PadHighlight::Show)
      .Method("Hide", &PadHighlight::Hide)
      .Derived("isShown", &PadHighlight::isShown);

  registry.Register<TriggerPad>("TriggerPad")
      .Field("playerTag", &TriggerPad::playerTag)
      .Field("OnEnterEvent", &TriggerPad::OnEnterEvent)
      .Field("OnStayEvent", &TriggerPad::OnStayEvent)
      .Field("OnExitEvent", &TriggerPad::OnExitEvent)
      .Derived("IsStaying", &TriggerPad::IsStaying);

  // A timer preset to the interval makes the first scan run on the first frame of contact instead
  // of one interval later.
  registry.Register<InventoryToStackerTrigger>("InventoryToStackerTrigger")
      .Base<TriggerPad>()
      .Field("priorityStacker", &InventoryToStackerTrigger::priorityStacker)
      .Field("stacker", &InventoryToStackerTrigger::stacker)
      .Field("interval", &InventoryToStackerTrigger::interval)
      .Field("timer", &InventoryToStackerTrigger::timer)
      .Field("dropItemAudio", &InventoryToStackerTrigger::dropItemAudio);

  registry.Register<StackerToInventoryTrigger>("StackerToInventoryTrigger")
      .Base<TriggerPad>()
      .Field("stacker", &StackerToInventoryTrigger::stacker)
      .Field("interval", &StackerToInventoryTrigger::interval)
      .Field("timer", &StackerToInventoryTrigger::timer);

  registry.Register<MoneyStackTrigger>("MoneyStackTrigger")
      .Base<TriggerPad>()
      .Field("moneyStack", &MoneyStackTrigger::moneyStack);

  // panelOpenCalled is a latch that OnExit clears; if it starts out true, the pad opens nothing
  // until the carrier has left once.
  registry.Register<PanelOpenTriggerPad>("PanelOpenTriggerPad")
      .Base<TriggerPad>()
      .Field("uiPanel", &PanelOpenTriggerPad::uiPanel)
      .Field("panelOpenCalled", &PanelOpenTriggerPad::panelOpenCalled);

  // OnEnable sets progress back to 0, so a preset value does not outlast enabling. With
  // fillDuration left at its default of 0 the pad fills in a single step and logs a warning.
  registry.Register<ProgressTriggerPad>("ProgressTriggerPad")
      .Base<TriggerPad>()
      .Field("filler", &ProgressTriggerPad::filler)
      .Field("fillDuration", &ProgressTriggerPad::fillDuration)
      .Field("OnComplete", &ProgressTriggerPad::OnComplete)
      .Field("progress", &ProgressTriggerPad::progress);
}

}  // namespace woodyard
