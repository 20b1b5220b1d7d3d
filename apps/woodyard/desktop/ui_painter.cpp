// UiPainter: sprites, colour rects, fills, labels and control tints over ImGui's draw lists.
#include "apps/woodyard/desktop/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace woodyard::desktop {
namespace {

using engine::Color;
using engine::kDeg2Rad;
using engine::Rect;
using engine::Vec2;

// Font files tried in order; DejaVu ships with most Debian desktops (fonts-dejavu-core).
constexpr const char* kRegularFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};
constexpr const char* kBoldFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
};
// Rasterised sizes; a label picks the nearest one at or above its size and scales it down.
constexpr float kFontSizes[] = {18.0f, 36.0f, 72.0f};
constexpr float kIconSizes[] = {32.0f, 64.0f, 128.0f};
constexpr const char* kSpriteSheet = "sprites/sprites.json";
static_assert(sizeof(ImWchar) == sizeof(unsigned short), "icon ranges are 16-bit");

// The selectable's colour multipliers when it sits on the graphic's own object.
constexpr Color kHighlighted{0.96f, 0.96f, 0.96f, 1.0f};
constexpr Color kPressed{0.78f, 0.78f, 0.78f, 1.0f};
constexpr Color kDisabled{0.78f, 0.78f, 0.78f, 0.5f};

// The error_code overload makes an unreadable path count as absent instead of throwing.
const char* FirstExisting(const char* const* paths, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    std::error_code ec;
    if (std::filesystem::exists(paths[i], ec)) return paths[i];
  }
  return nullptr;
}

ImU32 ToImGui(Color c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(engine::Clamp01(c.r), engine::Clamp01(c.g),
                                               engine::Clamp01(c.b), engine::Clamp01(c.a)));
}

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Climbs from the hit object through its parents, so a pointer over a label inside a button still
// counts as over the button. A null hit gives false.
bool IsSelfOrChild(const engine::GameObject* hit, const engine::GameObject& object) {
  for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    if (&t->gameObject() == &object) return true;
  }
  return false;
}

// The tint a Button or Slider puts on its own graphic: disabled, pressed, hovered or none.
Color ControlTint(const engine::World& world, const engine::GameObject& object) {
  // Looks only at the graphic's own object; a label that is a child of a button therefore keeps
  // its colour when the button is tinted.
  const engine::Selectable* control = object.GetComponent<engine::Selectable>();
  if (!control || !control->enabled()) return Color::White();
  if (!control->IsInteractable()) return kDisabled;
  const engine::EventSystem* events = world.FindService<engine::EventSystem>();
  if (!events) return Color::White();
  // Press is tested before hover, so a held control stays in its pressed tint even after the
  // pointer slides off it.
  if (events->IsPointerPressOnUi(0)) {
    const engine::PointerEventData* data = events->PointerData(0);
    if (data && data->pointerPress.get() == &object) return kPressed;
  }
  const engine::InputSystem* input = world.FindService<engine::InputSystem>();
  if (input && input->FindPointer(0) &&
      IsSelfOrChild(events->RaycastTop(input->mousePosition()), object)) {
    return kHighlighted;
  }
  return Color::White();
}

// Where a ray from `origin` along `angle` (radians, y up) leaves `rect`.
Vec2 RayToEdge(Rect rect, Vec2 origin, float angle) {
  // Each side the ray heads towards gives a distance, and the smallest is where it leaves. In a
  // 100 x 50 rect at the origin, from the centre (50, 25) at 45 degrees, the right side is about
  // 70.7 away and the top about 35.4, so the result is (75, 50).
  Vec2 d{std::cos(angle), std::sin(angle)};
  float t = 1e30f;
  if (d.x > 1e-6f) t = std::min(t, (rect.xMax() - origin.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (rect.xMin() - origin.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (rect.yMax() - origin.y) / d.y);
  // The 1e-6 threshold matters for pivots lying on an edge: rounding can leave a ray along the
  // bottom edge with a tiny negative sine, which would otherwise give distance 0 and collapse the
  // point onto the pivot.
  if (d.y < -1e-6f) t = std::min(t, (rect.yMin() - origin.y) / d.y);
  if (t > 1e29f) t = 0;
  return {origin.x + d.x * t, origin.y + d.y * t};
}

}  // namespace

// Needs a current ImGui context, and has to run before the font atlas is built, because it adds
// fonts to that atlas. Label fonts come first, then the sprite sheet, whose glyph codes decide
// what is loaded from the icon font.
UiPainter::UiPainter() {
  ImGuiIO& io = ImGui::GetIO();
  // In a fresh atlas this becomes Fonts[0], the entry FontFor falls back to when no label font was
  // loaded.
  io.Fonts->AddFontDefault();  // ImGui's own widgets (the ad overlay) keep the built-in font
  const char* regular = FirstExisting(kRegularFonts, std::size(kRegularFonts));
  const char* bold = FirstExisting(kBoldFonts, std::size(kBoldFonts));
  if (!regular) {
    engine::LogWarning("Desktop UI: no TrueType font found; labels use ImGui's built-in font");
  }
  auto load = [&io](const char* file, std::vector<SizedFont>& out) {
    if (!file) return;
    // Ascending sizes keep each list sorted, which the first-match lookups in FontFor and
    // IconFontFor depend on. A size that fails to load is simply left out.
    for (float size : kFontSizes) {
      ImFontConfig config;
      config.OversampleH = 1;  // large sizes need no sub-pixel positioning; keeps the atlas small
      config.OversampleV = 1;
      if (ImFont* f = io.Fonts->AddFontFromFileTTF(file, size, &config)) out.push_back({f, size});
    }
  };
  load(regular, regular_);
  // Without a bold file the regular one is loaded again, so bold labels still get a scalable font.
  load(bold ? bold : regular, bold_);

  // Only the glyphs the sheet names go into the atlas, one range each.
  sheet_.Load(kSpriteSheet);
  for (const SpriteDef& s : sheet_.sprites()) {
    if (s.glyph == 0) continue;
    // ImGui ranges are inclusive first/last pairs, hence the same code twice. The narrowing loses
    // nothing because SpriteSheet::Load refuses codes above 0xFFFF.
    iconRanges_.push_back(static_cast<unsigned short>(s.glyph));
    iconRanges_.push_back(static_cast<unsigned short>(s.glyph));
  }
  if (iconRanges_.empty()) return;
  // The zero ends the range list; ImGui takes no length for it.
  iconRanges_.push_back(0);
  const char* iconFile = nullptr;
  for (const IconFont& f : sheet_.iconFonts()) {
    std::error_code ec;
    if (std::filesystem::exists(f.file, ec)) {
      iconFile = f.file.c_str();
      break;
    }
  }
  if (!iconFile) {
    engine::LogWarning(
        "Desktop UI: no icon font found (fonts-material-design-icons-iconfont); "
        "sprites draw without their glyphs");
    return;
  }
  // ImGui keeps the pointer to the ranges rather than copying them, so they live in a member, and
  // the vector must not grow once its data has been passed on.
  for (float size : kIconSizes) {
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    if (ImFont* f = io.Fonts->AddFontFromFileTTF(
            iconFile, size, &config, reinterpret_cast<const ImWchar*>(iconRanges_.data()))) {
      icons_.push_back({f, size});
    }
  }
}

// With all sizes loaded, 40 pixels picks the 64 font and 200 pixels falls back to 128, scaled up.
// Null means no icon font, and PaintSprite then leaves the glyph out.
ImFont* UiPainter::IconFontFor(float pixelSize) const {
  for (const SizedFont& f : icons_) {
    if (f.size >= pixelSize) return f.font;
  }
  return icons_.empty() ? nullptr : icons_.back().font;
}

// A missing bold list falls back to the regular one, and an empty list to the atlas's first font.
// With all sizes loaded, 20 pixels picks 36.
ImFont* UiPainter::FontFor(bool bold, float pixelSize) const {
  const std::vector<SizedFont>& fonts = bold && !bold_.empty() ? bold_ : regular_;
  if (fonts.empty()) return ImGui::GetIO().Fonts->Fonts[0];
  for (const SizedFont& f : fonts) {
    if (f.size >= pixelSize) return f.font;
  }
  return fonts.back().font;
}

// Collects the visible graphics into `entries_`, which is reused between calls, and draws them in
// that order, so later entries cover earlier ones. Rects arrive in pixels with y up and are
// converted to ImGui points with y down.
void UiPainter::Paint(const engine::World& world, ImDrawList& list, float screenHeight,
                      float pixelsPerPoint) {
  // The scale is a divisor throughout, so zero or a negative value is replaced by 1.
  const Space space{screenHeight, pixelsPerPoint > 0 ? pixelsPerPoint : 1.0f};
  engine::UiTree::Collect(world, entries_);
  for (const engine::UiGraphicEntry& e : entries_) {
    const engine::Graphic& g = *e.graphic;
    // Both skips happen before PushClipRect; a `continue` after it would leave the clip stack
    // unbalanced.
    if (e.alpha <= 0.0f) continue;
    if (e.clipped) {
      if (e.clip.width <= 0 || e.clip.height <= 0) continue;
      // The y flip makes yMax the upper corner: at height 1080 and scale 2, a yMax of 1000 lands
      // 40 points from the top. The last argument intersects with the clip already in force.
      list.PushClipRect(
          ImVec2(e.clip.xMin() / space.scale, (space.height - e.clip.yMax()) / space.scale),
          ImVec2(e.clip.xMax() / space.scale, (space.height - e.clip.yMin()) / space.scale), true);
    }
    Color color = g.color;
    // The collected alpha replaces the colour's own instead of multiplying it; the control tint
    // can then lower it further, halving it for a disabled control.
    color.a = e.alpha;
    color = Multiply(color, ControlTint(world, g.gameObject()));
    if (const auto* image = dynamic_cast<const engine::Image*>(&g)) {
      PaintImage(list, space, *image, e.rect, color);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(&g)) {
      const engine::UiSpace ui = engine::UiSpace::Of(text->gameObject());
      // A flipped canvas has a negative scale, while a font size must be positive.
      const float scale = ui.valid ? std::fabs(ui.scale.y) : 1.0f;
      PaintText(list, space, *text, e.rect, color, scale);
    }
    if (e.clipped) list.PopClipRect();
  }
}

void UiPainter::PaintImage(ImDrawList& list, const Space& space, const engine::Image& image,
                           Rect rect, Color color) {
  // An empty rect is dropped here, so the code below can assume a positive width and height.
  if (rect.width <= 0 || rect.height <= 0) return;
  const ImU32 col = ToImGui(color);
  auto toImGui = [&space](Vec2 p) {
    return ImVec2(p.x / space.scale, (space.height - p.y) / space.scale);
  };
  if (image.type != engine::ImageType::Filled) {
    const SpriteDef* sprite = image.sprite.empty() ? nullptr : sheet_.Find(image.sprite);
    // Painting repeats every frame, so each unknown name is remembered and logged once per
    // painter.
    if (!sprite && !image.sprite.empty() &&
        std::find(warnedSprites_.begin(), warnedSprites_.end(), image.sprite) ==
            warnedSprites_.end()) {
      warnedSprites_.push_back(image.sprite);
      engine::LogWarning("Desktop UI: no sprite \"" + image.sprite + "\" in " + kSpriteSheet +
                         "; drawn as a colour rect");
    }
    if (sprite) {
      PaintSprite(list, space, *sprite, rect, color, image.preserveAspect);
    } else {
      list.AddRectFilled(toImGui({rect.xMin(), rect.yMax()}), toImGui({rect.xMax(), rect.yMin()}),
                         col);
    }
    return;
  }
  const float amount = engine::Clamp01(image.fillAmount);
  if (amount <= 0.0f) return;
  switch (image.fillMethod) {
    case engine::FillMethod::Horizontal: {
      float w = rect.width * amount;
      // Origin 1 grows the bar from the right: a 200 wide rect at 0.25 fills the last 50 units.
      // Other values grow it from the left.
      float x = image.fillOrigin == 1 ? rect.xMax() - w : rect.xMin();
      list.AddRectFilled(toImGui({x, rect.yMax()}), toImGui({x + w, rect.yMin()}), col);
      return;
    }
    case engine::FillMethod::Vertical: {
      float h = rect.height * amount;
      // Origin 1 fills downwards from the top edge, other values upwards from the bottom.
      float y = image.fillOrigin == 1 ? rect.yMax() - h : rect.yMin();
      list.AddRectFilled(toImGui({rect.xMin(), y + h}), toImGui({rect.xMax(), y}), col);
      return;
    }
    default:
      break;
  }
  // Radial fills sweep from the origin's edge or corner, clipped to the rect: a fan of thin
  // triangles from the pivot point out to the rect's border.
  Vec2 centre = rect.center();
  float start = 0;  // degrees, y up, where the sweep starts
  float range = 360;
  const int origin = image.fillOrigin;
  if (image.fillMethod == engine::FillMethod::Radial360) {
    constexpr float kStart[] = {-90, 0, 90, 180};  // bottom, right, top, left
    // The clamp keeps an out-of-range origin from indexing past the table.
    start = kStart[std::clamp(origin, 0, 3)];
  } else if (image.fillMethod == engine::FillMethod::Radial180) {
    range = 180;
    // Bottom, left, top, right edge centres; the sweep runs along the inside of that edge.
    const Vec2 pivots[] = {{centre.x, rect.yMin()},
                           {rect.xMin(), centre.y},
                           {centre.x, rect.yMax()},
                           {rect.xMax(), centre.y}};
    constexpr float kInward[] = {90, 0, -90, 180};
    const int o = std::clamp(origin, 0, 3);
    centre = pivots[o];
    // The start is a quarter turn off the inward direction, so half the sweep lies on each side of
    // it. From the bottom edge, clockwise, it starts at 90 + 90 = 180 (left), passes straight up
    // and ends at 0 (right).
    start = kInward[o] + (image.fillClockwise ? 90.0f : -90.0f);
  } else {
    range = 90;
    // Bottom-left, top-left, top-right, bottom-right corners.
    const Vec2 pivots[] = {{rect.xMin(), rect.yMin()},
                           {rect.xMin(), rect.yMax()},
                           {rect.xMax(), rect.yMax()},
                           {rect.xMax(), rect.yMin()}};
    constexpr float kInward[] = {45, -45, -135, 135};
    const int o = std::clamp(origin, 0, 3);
    centre = pivots[o];
    // The same idea with an eighth of a turn: from the bottom-left corner, clockwise, the sweep
    // runs from 45 + 45 = 90 down to 0, along the left edge first.
    start = kInward[o] + (image.fillClockwise ? 45.0f : -45.0f);
  }
  // Angles grow anticlockwise with y up, so a clockwise sweep is negative.
  const float sweep = range * amount * (image.fillClockwise ? -1.0f : 1.0f);
  // One triangle for about every two degrees: a quarter of Radial360 sweeps 90 degrees in 45
  // steps. At least two are drawn, however small the fill.
  const int steps = std::max(2, engine::TruncateToInt(std::fabs(sweep) / 2.0f));
  Vec2 previous = RayToEdge(rect, centre, start * kDeg2Rad);
  for (int i = 1; i <= steps; ++i) {
    // Computed from the index rather than summed step by step, so rounding does not build up and
    // the last ray ends at the full sweep.
    float angle = (start + sweep * static_cast<float>(i) / static_cast<float>(steps)) * kDeg2Rad;
    Vec2 next = RayToEdge(rect, centre, angle);
    list.AddTriangleFilled(toImGui(centre), toImGui(previous), toImGui(next), col);
    previous = next;
  }
}

void UiPainter::PaintSprite(ImDrawList& list, const Space& space, const SpriteDef& sprite,
                            Rect rect, Color tint, bool preserveAspect) {
  // ImGui points: top-left origin.
  float x0 = rect.xMin() / space.scale;
  float y0 = (space.height - rect.yMax()) / space.scale;
  float w = rect.width / space.scale;
  float h = rect.height / space.scale;
  if (preserveAspect && sprite.size.x > 0 && sprite.size.y > 0) {
    // The smaller ratio fits the sprite inside the rect, and the leftover is split evenly. A 100 x
    // 100 sprite in a 200 x 100 rect gets k = 1 and moves right by 50.
    const float k = std::min(w / sprite.size.x, h / sprite.size.y);
    x0 += (w - sprite.size.x * k) * 0.5f;
    y0 += (h - sprite.size.y * k) * 0.5f;
    w = sprite.size.x * k;
    h = sprite.size.y * k;
  }
  // Taken after the aspect fit, since corner, outline, shadow and glyph sizes are all fractions of
  // the drawn shape's shorter side.
  const float side = std::min(w, h);
  const ImVec2 lo(x0, y0);
  const ImVec2 hi(x0 + w, y0 + h);
  const ImVec2 centre(x0 + w * 0.5f, y0 + h * 0.5f);
  const float radius = side * 0.5f;
  const float rounding =
      sprite.shape == SpriteShape::RoundedRect ? side * sprite.cornerRadius : 0.0f;
  // Never thinner than one point, so small sprites keep a visible edge; a side of 100 with the
  // default 0.04 gives 4.
  const float outline = std::max(1.0f, side * sprite.outlineWidth);
  const bool round = sprite.shape == SpriteShape::Circle || sprite.shape == SpriteShape::Ring;

  // Drawn before the fill so that the shape covers it, and faded with the tint's alpha so that it
  // disappears together with the sprite.
  if (sprite.shadow && tint.a > 0.0f) {
    const ImU32 shade = ToImGui({0, 0, 0, 0.28f * tint.a});
    const float drop = side * 0.06f;
    if (round)
      list.AddCircleFilled(ImVec2(centre.x, centre.y + drop), radius, shade, 48);
    else
      list.AddRectFilled(ImVec2(lo.x, lo.y + drop), ImVec2(hi.x, hi.y + drop), shade, rounding);
  }
  const ImU32 fill = ToImGui(Multiply(sprite.fill, tint));
  if (sprite.fill.a > 0.0f) {
    if (round)
      list.AddCircleFilled(centre, radius, fill, 48);
    else
      list.AddRectFilled(lo, hi, fill, rounding);
  }
  if (sprite.outline.a > 0.0f) {
    const ImU32 line = ToImGui(Multiply(sprite.outline, tint));
    // ImGui centres a stroke on its path, so the path moves in by half the width to stay inside
    // the shape. With radius 50 and outline 4 it runs at 48 and covers 46 to 50.
    const float inset = outline * 0.5f;
    if (round) {
      list.AddCircle(centre, radius - inset, line, 48, outline);
    } else {
      list.AddRect(ImVec2(lo.x + inset, lo.y + inset), ImVec2(hi.x - inset, hi.y - inset), line,
                   std::max(0.0f, rounding - inset), 0, outline);
    }
  }
  if (sprite.glyph == 0) return;
  const float glyphSize = side * sprite.glyphScale;
  // The glyph is laid out in points but the font is chosen in pixels: 31 points at scale 2 is 62
  // pixels, which picks the 64 font if loaded.
  ImFont* font = IconFontFor(glyphSize * space.scale);
  if (!font || glyphSize < 1.0f) return;
  // Zero-filled with room for three bytes and the terminator that the ImGui text calls need when
  // no end pointer is given.
  char utf8[4] = {};  // the glyph is below U+10000: at most three bytes
  const uint32_t c = sprite.glyph;
  if (c < 0x80) {
    utf8[0] = static_cast<char>(c);
  } else if (c < 0x800) {
    utf8[0] = static_cast<char>(0xC0 | (c >> 6));
    utf8[1] = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Three bytes carry 4, 6 and 6 bits: U+E88A becomes EE A2 8A.
    utf8[0] = static_cast<char>(0xE0 | (c >> 12));
    utf8[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    utf8[2] = static_cast<char>(0x80 | (c & 0x3F));
  }
  const ImVec2 extent = font->CalcTextSizeA(glyphSize, 1e30f, 0.0f, utf8);
  // Centred by its measured extent and rounded to whole points.
  list.AddText(
      font, glyphSize,
      ImVec2(std::round(centre.x - extent.x * 0.5f), std::round(centre.y - extent.y * 0.5f)),
      ToImGui(Multiply(sprite.glyphColor, tint)), utf8);
}

// Splits the text into lines first, because vertical alignment needs the number of lines, then
// measures and draws each one. The lines are pointers into `text.text`, so the string must not
// change during the call.
void UiPainter::PaintText(ImDrawList& list, const Space& space, const engine::Text& text, Rect rect,
                          Color color, float canvasScale) {
  if (text.text.empty() || rect.width <= 0) return;
  const float pixelSize = std::max(1.0f, text.fontSize * canvasScale);
  ImFont* font = FontFor(text.bold, pixelSize);
  const float size = pixelSize / space.scale;  // points
  const float wrap = rect.width / space.scale;
  // The wrap call takes a factor relative to the rasterised size, not a size: 24 points from the
  // 36 font gives about 0.67.
  const float fontScale = size / font->FontSize;

  // Lines after explicit breaks and word wrap at the rect's width.
  struct Line {
    const char* begin;
    const char* end;
  };
  std::vector<Line> lines;
  const char* s = text.text.data();
  const char* end = s + text.text.size();
  // The outer loop takes one explicit line at a time and the inner one wraps it. A newline at the
  // very end adds no extra line, because `s` has then reached `end`.
  while (s < end) {
    const char* lineEnd = std::find(s, end, '\n');
    const char* p = s;
    while (p < lineEnd) {
      const char* wrapAt = font->CalcWordWrapPositionA(fontScale, p, lineEnd, wrap);
      if (wrapAt <= p) wrapAt = p + 1;  // a glyph wider than the rect still takes its line
      // Trailing spaces are cut from the drawn line only, so they do not shift centred or
      // right-aligned text; `p` still continues from the wrap point.
      const char* trimmed = wrapAt;
      while (trimmed > p && trimmed[-1] == ' ') --trimmed;
      lines.push_back({p, trimmed});
      p = wrapAt;
      while (p < lineEnd && *p == ' ') ++p;
    }
    if (lineEnd == s) lines.push_back({s, s});  // an empty line keeps its height
    s = lineEnd < end ? lineEnd + 1 : end;
  }

  // The alignment counts row by row, three to a row: 5 gives column 2 and row 1, the middle right.
  const int anchor = static_cast<int>(text.alignment);
  const int column = anchor % 3;  // 0 left, 1 centre, 2 right
  const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
  const float top = (space.height - rect.yMax()) / space.scale;
  const float height = rect.height / space.scale;
  // Lines are spaced by exactly the font size. A block taller than its rect is not cut here: it
  // runs over the bottom when upper, the top when lower and both when middle.
  const float blockHeight = size * static_cast<float>(lines.size());
  float y = row == 0   ? top
            : row == 1 ? top + (height - blockHeight) * 0.5f
                       : top + height - blockHeight;
  const float left = rect.xMin() / space.scale;
  const ImU32 col = ToImGui(color);
  for (const Line& line : lines) {
    // Measured for each line separately, since the horizontal offset depends on that line's own
    // width.
    float w = font->CalcTextSizeA(size, 1e30f, 0.0f, line.begin, line.end).x;
    float x = column == 0 ? left : column == 1 ? left + (wrap - w) * 0.5f : left + wrap - w;
    list.AddText(font, size, ImVec2(std::round(x), std::round(y)), col, line.begin, line.end);
    y += size;
  }
}

}  // namespace woodyard::desktop
