// Ease: the easing curves tweens map their normalised time through, with their names for data
// files (named UI animations).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,  // overshoot 1.70158
  OutBack,
  InOutBack,
};

// Maps t in [0, 1] through the curve. Returns exactly 0 at t <= 0 and exactly 1 at t >= 1, so a
// tween lands on its end value without rounding; Back curves leave [0, 1] in between.
float EvaluateEase(Ease ease, float t);

const char* EaseName(Ease ease);
// The enum member name ("OutQuad"); nothing for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
