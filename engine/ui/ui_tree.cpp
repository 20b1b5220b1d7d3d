// UiTree: depth-first walk of each canvas, carrying the clip rect of scroll view viewports.
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace engine {
namespace {

// Flattens the canvases' object trees into one list in draw order. Collect picks and sorts the
// canvases, gathers the enabled scroll views' viewports below each and hands both to a Walk, whose
// Visit recurses and appends the graphics. All walks share one output vector, so a later canvas
// lands later in the list.
struct Walk {
  Canvas* canvas;
  std::vector<const GameObject*> viewports;  // objects that clip their subtree
  std::vector<UiGraphicEntry>* out;

  void Visit(const GameObject& o, bool clipped, Rect clip) {
    // Returning here also skips the children, so an inactive object hides its whole subtree.
    if (!o.IsAlive() || !o.activeSelf()) return;
    if (std::find(viewports.begin(), viewports.end(), &o) != viewports.end()) {
      const Rect r = UiSpace::Of(o).ScreenRect();
      // clip and clipped are passed by value, so the change reaches this subtree but no sibling.
      // Nested viewports intersect: x 0..100 and x 50..200 leave 50..100.
      clip = clipped ? clip.Intersect(r) : r;
      clipped = true;
    }
    for (const auto& c : o.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->IsAlive() || !g->enabled()) continue;
      UiGraphicEntry e;
      e.graphic = g;
      e.canvas = canvas;
      e.rect = g->ScreenRect();
      e.clip = clip;
      e.clipped = clipped;
      e.alpha = g->EffectiveAlpha();
      out->push_back(e);
    }
    for (const Transform* child : o.transform().children()) {
      Visit(child->gameObject(), clipped, clip);
    }
  }
};

}  // namespace

void UiTree::Collect(const World& world, std::vector<UiGraphicEntry>& out) {
  out.clear();
  std::vector<Canvas*> canvases;
  world.FindObjectsOfType<Canvas>(canvases);
  std::erase_if(canvases, [](Canvas* c) { return !c->enabled() || !c->isRootCanvas(); });
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (Canvas* canvas : canvases) {
    Walk walk{canvas, {}, &out};
    std::vector<ScrollView*> scrolls;
    canvas->gameObject().GetComponentsInChildren<ScrollView>(scrolls);
    for (const ScrollView* s : scrolls) {
      if (s->enabled()) walk.viewports.push_back(&s->viewportObject());
    }
    walk.Visit(canvas->gameObject(), false, {});
  }
}

}  // namespace engine
