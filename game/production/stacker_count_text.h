// StackerCountText: a HUD label showing a stacker's count and capacity ("12/44"), refreshed
// whenever an item is added to or removed from it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/production/stacker.h"

namespace woodyard {

class StackerCountText : public engine::Component {
 public:
  static constexpr char CountSeparator = '/';

  engine::Ref<Stacker> _stacker;
  engine::Ref<engine::Text> _text;

  void UpdateItemCountText();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The stacker subscribed to, so a later change of `_stacker` still unsubscribes the right one.
  engine::Ref<Stacker> subscribed_;
};

}  // namespace woodyard
