// Image: a sprite (by name) or a plain colour rect, optionally drawn partly filled (progress bars,
// cooldown rings).
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  std::string sprite;  // empty draws a plain colour rect
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // 0 starts at the left or bottom edge, 1 at the right or top
  bool fillClockwise = true;
  float fillAmount = 1.0f;  // 0..1, used when type is Filled
  bool preserveAspect = false;

  void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
};

}  // namespace engine
