// Light: a directional or point light for the desktop client's shading.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;  // point lights only
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1.0f;
};

}  // namespace engine
