// PadHighlight: shows that the worker stands on a pad. The pad's enter and exit events call Show
// and Hide, which switch the `highlight` object (a brighter rim around the pad's mark) on and off.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace woodyard {

class PadHighlight : public engine::Component {
 public:
  engine::Ref<engine::GameObject> highlight;

  void Show() { Set(true); }
  void Hide() { Set(false); }
  bool isShown() const { return highlight && highlight->activeSelf(); }

  void OnDisable() override { Hide(); }

 private:
  void Set(bool on) {
    if (engine::GameObject* h = highlight.get()) h->SetActive(on);
  }
};

}  // namespace woodyard
