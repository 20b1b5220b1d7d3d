// InventoryToStackerTrigger: the drop-off pad. While the carrier stands on it, one carried item
// per interval moves into a stacker: the topmost item that one of the pad's two stackers accepts,
// the priority stacker first.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "game/production/stacker.h"
#include "game/production/trigger_pad.h"

namespace woodyard {

class Inventory;

class InventoryToStackerTrigger : public TriggerPad {
 public:
  engine::Ref<Stacker> priorityStacker;  // may be empty
  engine::Ref<Stacker> stacker;          // may be empty
  float interval = 0.2f;
  float timer = 0;  // kept while nobody stands on the pad
  engine::AudioClipRef dropItemAudio;

  void OnStay(engine::Collider& other) override;

 private:
  // Hands the item at `index` of the inventory to `target`; an item the stacker does not take
  // after all goes back onto the carrier.
  void Transfer(Inventory& inventory, int index, Stacker& target);
};

}  // namespace woodyard
