// StackerCountText: the count label.
#include "game/production/stacker_count_text.h"

#include <string>

namespace woodyard {

void StackerCountText::UpdateItemCountText() {
  Stacker* stacker = _stacker.get();
  engine::Text* text = _text.get();
  if (!stacker || !text) return;
  // Queued items count too: 10 placed and 2 still waiting, with a maxItems of 44, read "12/44".
  text->SetText(std::to_string(stacker->StackedItemCount()) + CountSeparator +
                std::to_string(stacker->maxItems));
}

void StackerCountText::OnEnable() {
  // Counts may have changed while this label was disabled and unsubscribed, so it refreshes once
  // before listening again.
  UpdateItemCountText();
  if (Stacker* stacker = _stacker.get()) {
    stacker->OnItemAdded.Add([this] { UpdateItemCountText(); }, this);
    stacker->OnItemRemoved.Add([this] { UpdateItemCountText(); }, this);
    subscribed_ = stacker;
  }
}

// Removal goes by owner, so the `this` passed here has to match the one given to Add.
void StackerCountText::OnDisable() {
  if (Stacker* stacker = subscribed_.get()) {
    stacker->OnItemAdded.RemoveOwner(this);
    stacker->OnItemRemoved.RemoveOwner(this);
  }
  subscribed_.reset();
}

}  // namespace woodyard
