// UiPainter: draws the engine's canvases into an ImGui draw list, in UiTree order (back to front).
// Images draw their sprite from the sprite sheet (a shape with an icon-font glyph), or a colour
// rect when they name none, with their fill; texts use a TTF font
// when the system has one, sized by the canvas scale factor; a Button or Slider tints the graphic
// on its own object (hover, press, not interactable); scroll views clip their content.
//
// Engine screen space is pixels with the origin bottom-left and y up; ImGui's is points from the
// top-left, so every point is flipped and divided by the framebuffer scale.
#pragma once

#include <string>
#include <vector>

#include "apps/woodyard/desktop/sprite_sheet.h"
#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/ui/ui_tree.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class Image;
class Text;
class World;
}  // namespace engine

namespace woodyard::desktop {

class UiPainter {
 public:
  // Adds the fonts to ImGui's atlas; call before the renderer back end builds its font texture.
  UiPainter();

  // `screenHeight` in pixels; `pixelsPerPoint` is the framebuffer scale (1 on most displays).
  void Paint(const engine::World& world, ImDrawList& list, float screenHeight,
             float pixelsPerPoint);

  struct Space {
    float height;
    float scale;  // pixels per point
  };
  void PaintImage(ImDrawList& list, const Space& space, const engine::Image& image,
                  engine::Rect rect, engine::Color color);
  void PaintSprite(ImDrawList& list, const Space& space, const SpriteDef& sprite, engine::Rect rect,
                   engine::Color tint, bool preserveAspect);
  void PaintText(ImDrawList& list, const Space& space, const engine::Text& text, engine::Rect rect,
                 engine::Color color, float canvasScale);
  // The TTF font rasterised nearest at or above `pixelSize`; ImGui's built-in one without TTF.
  ImFont* FontFor(bool bold, float pixelSize) const;
  // The icon font nearest at or above `pixelSize`; null without one.
  ImFont* IconFontFor(float pixelSize) const;
  const SpriteSheet& sprites() const { return sheet_; }

 private:
  struct SizedFont {
    ImFont* font = nullptr;
    float size = 0;
  };
  std::vector<SizedFont> regular_;  // smallest first
  std::vector<SizedFont> bold_;
  std::vector<SizedFont> icons_;
  std::vector<unsigned short> iconRanges_;  // ImWchar pairs, zero-ended; the atlas keeps a pointer
  SpriteSheet sheet_;
  std::vector<std::string> warnedSprites_;
  std::vector<engine::UiGraphicEntry> entries_;
};

}  // namespace woodyard::desktop
