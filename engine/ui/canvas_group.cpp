// CanvasGroup: the walks up the tree that combine groups.
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {
namespace {

// Calls `visit` for each enabled group from `object` upwards; `visit` returns false to stop.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    if (!visit(*g) || g->ignoreParentGroups) return;
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    a *= Clamp01(g.alpha);
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    allowed = g.interactable;
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    allowed = g.blocksRaycasts;
    return allowed;
  });
  return allowed;
}

}  // namespace engine
