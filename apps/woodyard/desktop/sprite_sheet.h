// SpriteSheet: the UI sprites the painter draws by name, read from assets/sprites/sprites.json.
// A sprite is a shape (rect, rounded rect, circle or ring) with a fill, an outline and an optional
// glyph from an icon font; the Image's colour tints all of it. Plain data, so the table can be
// checked without a window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace woodyard::desktop {

enum class SpriteShape { Rect, RoundedRect, Circle, Ring };

struct SpriteDef {
  std::string name;
  engine::Vec2 size{100, 100};  // native size in canvas units
  SpriteShape shape = SpriteShape::Rect;
  engine::Color fill = engine::Color::White();
  engine::Color outline = engine::Color::Clear();
  float outlineWidth = 0.04f;  // of the shorter side
  float cornerRadius = 0.22f;  // of the shorter side, for RoundedRect
  bool shadow = false;         // a soft drop shadow below the shape
  uint32_t glyph = 0;          // codepoint in the icon font; 0 draws none
  engine::Color glyphColor = engine::Color::White();
  float glyphScale = 0.62f;  // glyph height over the shorter side
};

struct IconFont {
  std::string id;
  std::string file;
};

class SpriteSheet {
 public:
  // Reads the sheet; on a missing or malformed file logs why and keeps what it could read.
  bool Load(std::string_view file);
  const SpriteDef* Find(std::string_view name) const;
  const std::vector<SpriteDef>& sprites() const { return sprites_; }
  const std::vector<IconFont>& iconFonts() const { return fonts_; }

 private:
  std::vector<SpriteDef> sprites_;
  std::vector<IconFont> fonts_;
};

}  // namespace woodyard::desktop
