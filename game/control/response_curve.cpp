// ResponseCurve: evaluation and the scene-file form.
#include "game/control/response_curve.h"

#include <algorithm>
#include <cmath>

namespace woodyard {

// Walks the keys in order and takes the first segment whose end is not before the time. With
// Linear's keys, time 0.5 gives -1 + 2 * (1.5 / 2) = 0.5.
float ResponseCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  // NaN fails every comparison below, so without this line it would reach the interpolation and
  // come out as NaN.
  if (std::isnan(time)) return keys.front().y;
  if (time <= keys.front().x) return keys.front().y;
  if (time >= keys.back().x) return keys.back().y;
  for (size_t i = 1; i < keys.size(); ++i) {
    const engine::Vec2 a = keys[i - 1];
    const engine::Vec2 b = keys[i];
    // Keys sharing a time make a step: with inner keys (0, 2) and (0, 5), time 0 reads 2 and later
    // times start from 5.
    if (time > b.x) continue;
    const float span = b.x - a.x;
    if (span <= 0.0f) return b.y;
    return a.y + (b.y - a.y) * ((time - a.x) / span);
  }
  return keys.back().y;
}

ResponseCurve ResponseCurve::Linear() {
  ResponseCurve c;
  c.keys = {{-1.0f, -1.0f}, {1.0f, 1.0f}};
  return c;
}

}  // namespace woodyard

namespace engine {

bool FieldCodec<woodyard::ResponseCurve>::Load(woodyard::ResponseCurve& out,
                                               const nlohmann::json& value, LoadContext&,
                                               std::string& error) {
  if (!value.is_array()) {
    error = "expected a list of [time, value] pairs, got " + codec::Describe(value);
    return false;
  }
  // Built aside so that a bad entry leaves the caller's curve untouched.
  woodyard::ResponseCurve curve;
  for (size_t i = 0; i < value.size(); ++i) {
    float pair[2] = {0, 0};
    std::string inner;
    if (!value[i].is_array() || value[i].size() != 2 ||
        !codec::ToFloats(value[i], pair, 2, inner)) {
      error =
          "[" + std::to_string(i) + "]: expected [time, value], got " + codec::Describe(value[i]);
      return false;
    }
    if (!std::isfinite(pair[0]) || !std::isfinite(pair[1])) {
      error = "[" + std::to_string(i) + "]: time and value must be finite";
      return false;
    }
    curve.keys.push_back({pair[0], pair[1]});
  }
  // Evaluate needs ascending times, and a stable sort keeps the list order of keys sharing a time,
  // which decides the step's direction.
  std::stable_sort(curve.keys.begin(), curve.keys.end(),
                   [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x; });
  out = std::move(curve);
  return true;
}

nlohmann::json FieldCodec<woodyard::ResponseCurve>::Read(const woodyard::ResponseCurve& value) {
  nlohmann::json list = nlohmann::json::array();
  for (const engine::Vec2& k : value.keys) list.push_back({k.x, k.y});
  return list;
}

}  // namespace engine
