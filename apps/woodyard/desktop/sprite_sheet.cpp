// SpriteSheet: parsing of the sprite table.
#include "apps/woodyard/desktop/sprite_sheet.h"

#include <cstdlib>

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace woodyard::desktop {
namespace {

using engine::Json;

// Turns the JSON sprite table into SpriteDef and IconFont lists that are then looked up by name.
// Load validates field by field: the helpers for colours and shapes leave a default in place when
// a value does not fit, so one bad field does not cost the whole sprite. Colours need at least
// three numbers, with alpha 1 when a fourth is absent.
engine::Color ReadColor(const Json& j, engine::Color fallback) {
  if (!j.is_array() || j.size() < 3) return fallback;
  for (const Json& v : j) {
    if (!v.is_number()) return fallback;
  }
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
          j.size() > 3 ? j[3].get<float>() : 1.0f};
}

// Matching is case-sensitive, and `out` stays untouched on failure, which is how an unknown shape
// remains Rect.
bool ReadShape(const std::string& text, SpriteShape& out) {
  static constexpr std::pair<const char*, SpriteShape> kShapes[] = {
      {"Rect", SpriteShape::Rect},
      {"RoundedRect", SpriteShape::RoundedRect},
      {"Circle", SpriteShape::Circle},
      {"Ring", SpriteShape::Ring}};
  for (const auto& [name, shape] : kShapes) {
    if (text == name) {
      out = shape;
      return true;
    }
  }
  return false;
}

}  // namespace

bool SpriteSheet::Load(std::string_view file) {
  // Cleared before reading, so a failed reload leaves an empty sheet rather than the previous one.
  sprites_.clear();
  fonts_.clear();
  std::string error;
  std::shared_ptr<const Json> doc = engine::Assets::LoadJson(file, error);
  if (!doc) {
    engine::LogWarning("Desktop UI: no sprites (" + error + "); images draw as colour rects");
    return false;
  }
  const std::string where = engine::Assets::DisplayName(engine::Assets::Resolve(file));
  if (const Json* fonts =
          doc->is_object() && doc->contains("iconFonts") ? &(*doc)["iconFonts"] : nullptr;
      fonts && fonts->is_array()) {
    for (const Json& f : *fonts) {
      // The object test must come first because value() throws on other types; a missing key
      // yields null, which fails is_string.
      if (f.is_object() && f.value("id", Json()).is_string() &&
          f.value("file", Json()).is_string()) {
        fonts_.push_back({f["id"].get<std::string>(), f["file"].get<std::string>()});
      }
    }
  }
  // A named object, since `list` is a reference and needs something that outlives the expression.
  // Without a "sprites" key the sheet loads as empty and still counts as a success.
  const Json empty = Json::array();
  const Json& list = doc->is_object() && doc->contains("sprites") ? (*doc)["sprites"] : empty;
  if (!list.is_array()) {
    engine::LogWarning("Desktop UI: " + where + ": \"sprites\" is not a list");
    return false;
  }
  bool ok = true;
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& s = list[i];
    const std::string at = where + ": sprites[" + std::to_string(i) + "]";
    if (!s.is_object() || !s.value("name", Json()).is_string()) {
      engine::LogWarning("Desktop UI: " + at + " has no name; skipped");
      ok = false;
      continue;
    }
    SpriteDef def;
    def.name = s["name"].get<std::string>();
    if (const Json size = s.value("size", Json());
        size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number()) {
      def.size = {size[0].get<float>(), size[1].get<float>()};
    }
    if (const Json shape = s.value("shape", Json());
        shape.is_string() && !ReadShape(shape.get<std::string>(), def.shape)) {
      engine::LogWarning("Desktop UI: " + at + ": unknown shape \"" + shape.get<std::string>() +
                         "\"; drawn as Rect");
      ok = false;
    }
    // The shape has to be read before this: a Ring without its own fill gets a clear one, so its
    // centre stays open.
    def.fill = ReadColor(s.value("fill", Json()),
                         def.shape == SpriteShape::Ring ? engine::Color::Clear() : def.fill);
    def.outline = ReadColor(s.value("outline", Json()), def.outline);
    def.glyphColor = ReadColor(s.value("glyphColor", Json()), def.glyphColor);
    if (const Json w = s.value("outlineWidth", Json()); w.is_number()) def.outlineWidth = w;
    if (const Json g = s.value("glyphScale", Json()); g.is_number()) def.glyphScale = g;
    if (const Json r = s.value("cornerRadius", Json()); r.is_number()) def.cornerRadius = r;
    if (const Json b = s.value("shadow", Json()); b.is_boolean()) def.shadow = b;
    if (const Json g = s.value("glyph", Json()); g.is_string()) {
      const std::string hex = g.get<std::string>();
      char* end = nullptr;
      // "e88a" parses to 59530 and is accepted; "f0001" exceeds 0xFFFF and is refused. Zero is
      // refused because it means no glyph in SpriteDef.
      const unsigned long code = std::strtoul(hex.c_str(), &end, 16);
      // ImGui's atlas holds the Basic Multilingual Plane.
      if (hex.empty() || *end != '\0' || code == 0 || code > 0xFFFF) {
        engine::LogWarning("Desktop UI: " + at + ": glyph \"" + hex +
                           "\" is not a hex codepoint below 10000; drawn without it");
        ok = false;
      } else {
        def.glyph = static_cast<uint32_t>(code);
      }
    }
    sprites_.push_back(std::move(def));
  }
  return ok;
}

// A linear search in which the first of two equal names wins. The pointer goes into the vector, so
// the next Load invalidates it.
const SpriteDef* SpriteSheet::Find(std::string_view name) const {
  for (const SpriteDef& s : sprites_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

}  // namespace woodyard::desktop
