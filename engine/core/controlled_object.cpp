// ControlledObject: one weak handle, cleared with the process state on `restart`.
#include "engine/core/controlled_object.h"

#include "engine/core/game_object.h"
#include "engine/core/process_reset.h"
#include "engine/core/ref.h"

namespace engine {
namespace {

Ref<GameObject>& Current() {
  static Ref<GameObject> current;
  static const int kReset = ProcessReset::Register("ControlledObject", [] { current = {}; });
  (void)kReset;
  return current;
}

}  // namespace

void ControlledObject::Set(GameObject* object) {
  Current() = object;
}

GameObject* ControlledObject::Get() {
  return Current().get();
}

}  // namespace engine
