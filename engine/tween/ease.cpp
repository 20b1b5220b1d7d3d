/*
 * Computes easing curves as closed formulas in normalised time and translates curve names to enum
 * values and back. EvaluateEase settles both ends before it looks at the curve, so the formulas
 * only handle the open interval between 0 and 1. The two name lookups scan one shared table and
 * keep no state.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <iterator>

#include "engine/core/math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

struct EaseEntry {
  Ease ease;
  const char* name;
};
// Both lookups read this table; a curve without a row here cannot be parsed, and EaseName would
// report it as "Linear".
constexpr EaseEntry kNames[] = {
    {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},   {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},   {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InBack, "InBack"},   {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
};

}  // namespace

float EvaluateEase(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      if (t < 0.5f) return 2.0f * t * t;
      // The first half mirrored about the midpoint: t = 0.25 gives 0.125, and t = 0.75 gives 1 -
      // 0.5 * 0.5 * 0.5 = 0.875.
      return 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) * 0.5f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 2.0f - 2.0f * t;
      return 1.0f - u * u * u * 0.5f;
    }
    case Ease::InBack:
      // Dips below 0 before rising: t = 0.5 gives about -0.088. OutBack mirrors it, with about
      // 1.088 at the same time.
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
      }
      // Here u runs from -1 to 0. At t = 0.5 it is -1 and the result is (-1 + 2) * 0.5 = 0.5,
      // where the first half ends too.
      float u = 2.0f * t - 2.0f;
      return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) * 0.5f;
    }
  }
  return t;
}

const char* EaseName(Ease ease) {
  for (const EaseEntry& e : kNames) {
    if (e.ease == ease) return e.name;
  }
  return "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (const EaseEntry& e : kNames) {
    if (name == e.name) return e.ease;
  }
  return std::nullopt;
}

}  // namespace engine
