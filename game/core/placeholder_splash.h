// PlaceholderSplash: stands in for the front end until it exists: after `delay` seconds of game
// time it loads `nextScene` (a build-list name), so the splash leads into the first region.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace woodyard {

class PlaceholderSplash : public engine::Component {
 public:
  float delay = 1.0f;
  std::string nextScene = "GamePlayEnv1";

  void Update() override;

 private:
  float elapsed_ = 0;
  bool loaded_ = false;
};

}  // namespace woodyard
