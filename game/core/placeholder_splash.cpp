// PlaceholderSplash: the timed hand-over to the first region.
#include "game/core/placeholder_splash.h"

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace woodyard {

void PlaceholderSplash::Update() {
  if (loaded_) return;
  elapsed_ += engine::Time::deltaTime();
  if (elapsed_ < delay) return;
  loaded_ = true;  // once: a scene missing from the build list is logged by the load, not retried
  engine::SceneManager::LoadScene(nextScene);
}

}  // namespace woodyard
