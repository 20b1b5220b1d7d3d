// ResponseCurve: a designer-set curve of keys (time, value), evaluated piecewise linearly and held
// flat beyond the first and last key; a curve without keys reads 0. In a scene file it is a list
// of [time, value] pairs, e.g. "_leanCurve": [[-1, -1], [0, 0], [1, 1]].
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/field_codec.h"
#include "engine/core/math.h"

namespace woodyard {

struct ResponseCurve {
  std::vector<engine::Vec2> keys;  // x: time, y: value; kept sorted by time

  float Evaluate(float time) const;
  // y = x over [-1, 1], the shape the look and lean responses use by default.
  static ResponseCurve Linear();
};

}  // namespace woodyard

template <>
struct engine::FieldCodec<woodyard::ResponseCurve> {
  static bool Load(woodyard::ResponseCurve& out, const nlohmann::json& value, LoadContext& context,
                   std::string& error);
  static nlohmann::json Read(const woodyard::ResponseCurve& value);
};
