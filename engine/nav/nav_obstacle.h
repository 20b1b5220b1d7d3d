// NavObstacle: a character that is not a navigation agent (the player's worker, moved by its own
// controller), for agents to steer around. Its circle follows the transform; its velocity is read
// from the transform's movement between frames.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavObstacle : public Component {
 public:
  float radius = 0.5f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationService;
  int slot_ = -1;  // index in the service's obstacle list
  Vec3 lastPosition_;
  bool seen_ = false;
};

}  // namespace engine
