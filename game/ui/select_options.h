// SelectOptions: a choose-one list. Each option's first child is its highlight; the confirm button
// stays disabled until a first choice.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace woodyard {

class SelectOptions : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> options;
  engine::Ref<engine::Button> ButtonToEnable;

  // Shows option i's highlight and hides the others (an index outside the list hides them all),
  // then enables the confirm button.
  void Select(int i);

  void Start() override;
};

}  // namespace woodyard
