// UiTree: walks every active root canvas in draw order and lists its graphics with their screen
// rects. Canvases go by sortingOrder (ties in the order the world holds them); inside a canvas a
// parent draws before its children and earlier siblings before later ones, so the last entry is
// the top-most. The event system hit-tests this list back to front and the desktop client draws it
// front to back.
#pragma once

#include <vector>

#include "engine/core/rect.h"

namespace engine {

class Canvas;
class Graphic;
class World;

struct UiGraphicEntry {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the root canvas
  Rect rect;                 // screen pixels
  Rect clip;                 // screen pixels; meaningful when clipped
  bool clipped = false;      // inside a scroll view's viewport
  float alpha = 1.0f;        // colour alpha times the canvas groups above
};

class UiTree {
 public:
  // Active graphics on enabled components only; `out` is cleared first.
  static void Collect(const World& world, std::vector<UiGraphicEntry>& out);
};

}  // namespace engine
