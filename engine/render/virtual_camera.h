// VirtualCamera: a camera shot that the CameraBrain puts on the main camera while it is live. It
// sits at its follow target plus `offset` (world axes) and aims at its lookAt target; without
// targets it keeps its own transform. Enabling it asks the brain to consider it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class VirtualCamera : public Component {
 public:
  Ref<GameObject> follow;
  Ref<GameObject> lookAt;
  Vec3 offset{0, 0, -10};
  float fieldOfView = 60.0f;  // the lens
  int priority = 10;

  // Live: the one the brain shows now.
  bool isLive() const;
  // Makes this the most recently activated among its priority.
  void MoveToTopOfPrioritySubqueue();
  // Places the transform from the targets; the brain calls it every frame.
  void UpdatePose();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
