// TovaAnalysisManager: the analytics entry point. `Instance()` logs a line and returns null when
// no manager exists; `CustomEvent` then does nothing. The analytics start-up comes later.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace woodyard {

class TovaAnalysisManager : public engine::Component {
 public:
  static inline engine::Ref<TovaAnalysisManager> instance_;

  static TovaAnalysisManager* Instance();
  // A parameterless event; nothing happens without a manager or before analytics came up.
  static void CustomEvent(const std::string& name);

  void Awake() override;

 private:
  void Send(const std::string& name);
  bool analyticsStarted_ = false;
};

}  // namespace woodyard
