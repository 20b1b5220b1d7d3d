// UiPainter: colour rects, fills, labels and control tints over ImGui's draw lists.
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

// The selectable's colour multipliers when it sits on the graphic's own object.
constexpr Color kHighlighted{0.96f, 0.96f, 0.96f, 1.0f};
constexpr Color kPressed{0.78f, 0.78f, 0.78f, 1.0f};
constexpr Color kDisabled{0.78f, 0.78f, 0.78f, 0.5f};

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

bool IsSelfOrChild(const engine::GameObject* hit, const engine::GameObject& object) {
  for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    if (&t->gameObject() == &object) return true;
  }
  return false;
}

// The tint a Button or Slider puts on its own graphic: disabled, pressed, hovered or none.
Color ControlTint(const engine::World& world, const engine::GameObject& object) {
  const engine::Selectable* control = object.GetComponent<engine::Selectable>();
  if (!control || !control->enabled()) return Color::White();
  if (!control->IsInteractable()) return kDisabled;
  const engine::EventSystem* events = world.FindService<engine::EventSystem>();
  if (!events) return Color::White();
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
  Vec2 d{std::cos(angle), std::sin(angle)};
  float t = 1e30f;
  if (d.x > 1e-6f) t = std::min(t, (rect.xMax() - origin.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (rect.xMin() - origin.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (rect.yMax() - origin.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (rect.yMin() - origin.y) / d.y);
  if (t > 1e29f) t = 0;
  return {origin.x + d.x * t, origin.y + d.y * t};
}

}  // namespace

UiPainter::UiPainter() {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->AddFontDefault();  // ImGui's own widgets (the ad overlay) keep the built-in font
  const char* regular = FirstExisting(kRegularFonts, std::size(kRegularFonts));
  const char* bold = FirstExisting(kBoldFonts, std::size(kBoldFonts));
  if (!regular) {
    engine::LogWarning("Desktop UI: no TrueType font found; labels use ImGui's built-in font");
  }
  auto load = [&io](const char* file, std::vector<SizedFont>& out) {
    if (!file) return;
    for (float size : kFontSizes) {
      ImFontConfig config;
      config.OversampleH = 1;  // large sizes need no sub-pixel positioning; keeps the atlas small
      config.OversampleV = 1;
      if (ImFont* f = io.Fonts->AddFontFromFileTTF(file, size, &config)) out.push_back({f, size});
    }
  };
  load(regular, regular_);
  load(bold ? bold : regular, bold_);
}

ImFont* UiPainter::FontFor(bool bold, float pixelSize) const {
  const std::vector<SizedFont>& fonts = bold && !bold_.empty() ? bold_ : regular_;
  if (fonts.empty()) return ImGui::GetIO().Fonts->Fonts[0];
  for (const SizedFont& f : fonts) {
    if (f.size >= pixelSize) return f.font;
  }
  return fonts.back().font;
}

void UiPainter::Paint(const engine::World& world, ImDrawList& list, float screenHeight,
                      float pixelsPerPoint) {
  const Space space{screenHeight, pixelsPerPoint > 0 ? pixelsPerPoint : 1.0f};
  engine::UiTree::Collect(world, entries_);
  for (const engine::UiGraphicEntry& e : entries_) {
    const engine::Graphic& g = *e.graphic;
    if (e.alpha <= 0.0f) continue;
    if (e.clipped) {
      if (e.clip.width <= 0 || e.clip.height <= 0) continue;
      list.PushClipRect(
          ImVec2(e.clip.xMin() / space.scale, (space.height - e.clip.yMax()) / space.scale),
          ImVec2(e.clip.xMax() / space.scale, (space.height - e.clip.yMin()) / space.scale), true);
    }
    Color color = g.color;
    color.a = e.alpha;
    color = Multiply(color, ControlTint(world, g.gameObject()));
    if (const auto* image = dynamic_cast<const engine::Image*>(&g)) {
      PaintImage(list, space, *image, e.rect, color);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(&g)) {
      const engine::UiSpace ui = engine::UiSpace::Of(text->gameObject());
      const float scale = ui.valid ? std::fabs(ui.scale.y) : 1.0f;
      PaintText(list, space, *text, e.rect, color, scale);
    }
    if (e.clipped) list.PopClipRect();
  }
}

void UiPainter::PaintImage(ImDrawList& list, const Space& space, const engine::Image& image,
                           Rect rect, Color color) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const ImU32 col = ToImGui(color);
  auto toImGui = [&space](Vec2 p) {
    return ImVec2(p.x / space.scale, (space.height - p.y) / space.scale);
  };
  if (image.type != engine::ImageType::Filled) {
    list.AddRectFilled(toImGui({rect.xMin(), rect.yMax()}), toImGui({rect.xMax(), rect.yMin()}),
                       col);
    return;
  }
  const float amount = engine::Clamp01(image.fillAmount);
  if (amount <= 0.0f) return;
  switch (image.fillMethod) {
    case engine::FillMethod::Horizontal: {
      float w = rect.width * amount;
      float x = image.fillOrigin == 1 ? rect.xMax() - w : rect.xMin();
      list.AddRectFilled(toImGui({x, rect.yMax()}), toImGui({x + w, rect.yMin()}), col);
      return;
    }
    case engine::FillMethod::Vertical: {
      float h = rect.height * amount;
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
    start = kInward[o] + (image.fillClockwise ? 45.0f : -45.0f);
  }
  const float sweep = range * amount * (image.fillClockwise ? -1.0f : 1.0f);
  const int steps = std::max(2, engine::TruncateToInt(std::fabs(sweep) / 2.0f));
  Vec2 previous = RayToEdge(rect, centre, start * kDeg2Rad);
  for (int i = 1; i <= steps; ++i) {
    float angle = (start + sweep * static_cast<float>(i) / static_cast<float>(steps)) * kDeg2Rad;
    Vec2 next = RayToEdge(rect, centre, angle);
    list.AddTriangleFilled(toImGui(centre), toImGui(previous), toImGui(next), col);
    previous = next;
  }
}

void UiPainter::PaintText(ImDrawList& list, const Space& space, const engine::Text& text, Rect rect,
                          Color color, float canvasScale) {
  if (text.text.empty() || rect.width <= 0) return;
  const float pixelSize = std::max(1.0f, text.fontSize * canvasScale);
  ImFont* font = FontFor(text.bold, pixelSize);
  const float size = pixelSize / space.scale;  // points
  const float wrap = rect.width / space.scale;
  const float fontScale = size / font->FontSize;

  // Lines after explicit breaks and word wrap at the rect's width.
  struct Line {
    const char* begin;
    const char* end;
  };
  std::vector<Line> lines;
  const char* s = text.text.data();
  const char* end = s + text.text.size();
  while (s < end) {
    const char* lineEnd = std::find(s, end, '\n');
    const char* p = s;
    while (p < lineEnd) {
      const char* wrapAt = font->CalcWordWrapPositionA(fontScale, p, lineEnd, wrap);
      if (wrapAt <= p) wrapAt = p + 1;  // a glyph wider than the rect still takes its line
      const char* trimmed = wrapAt;
      while (trimmed > p && trimmed[-1] == ' ') --trimmed;
      lines.push_back({p, trimmed});
      p = wrapAt;
      while (p < lineEnd && *p == ' ') ++p;
    }
    if (lineEnd == s) lines.push_back({s, s});  // an empty line keeps its height
    s = lineEnd < end ? lineEnd + 1 : end;
  }

  const int anchor = static_cast<int>(text.alignment);
  const int column = anchor % 3;  // 0 left, 1 centre, 2 right
  const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
  const float top = (space.height - rect.yMax()) / space.scale;
  const float height = rect.height / space.scale;
  const float blockHeight = size * static_cast<float>(lines.size());
  float y = row == 0   ? top
            : row == 1 ? top + (height - blockHeight) * 0.5f
                       : top + height - blockHeight;
  const float left = rect.xMin() / space.scale;
  const ImU32 col = ToImGui(color);
  for (const Line& line : lines) {
    float w = font->CalcTextSizeA(size, 1e30f, 0.0f, line.begin, line.end).x;
    float x = column == 0 ? left : column == 1 ? left + (wrap - w) * 0.5f : left + wrap - w;
    list.AddText(font, size, ImVec2(std::round(x), std::round(y)), col, line.begin, line.end);
    y += size;
  }
}

}  // namespace woodyard::desktop
