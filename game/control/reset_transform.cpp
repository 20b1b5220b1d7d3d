// ResetTransform: the snap.
#include "game/control/reset_transform.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace woodyard {

void ResetTransform::TransformReset() {
  engine::Transform* to = target.get();
  // Without a target the object stays where it is, and the warning gives its scene path so the
  // unset reference can be found.
  if (!to) {
    engine::LogWarning("ResetTransform on '" + gameObject().Path() + "' has no target to snap to");
    return;
  }
  transform().SetPositionAndRotation(to->position(), to->rotation());
}

}  // namespace woodyard
