// Text: a label drawn inside its rect.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

// Adds label content and styling to Graphic as plain data; SetText takes its string by value and
// moves it in, so passing a temporary avoids a copy.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 36.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;

  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
