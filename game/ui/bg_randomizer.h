// BGRandomizer: a looping background slideshow on a UI image. Every cycle holds a sprite for
// `displayDuration`, fades out, waits, swaps to another random sprite and fades in; the same
// sprite never shows twice in a row. All of it runs on real time, so a paused game still cycles.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace woodyard {

class BGRandomizer : public engine::Component {
 public:
  std::vector<std::string> backgrounds;  // sprite names
  float displayDuration = 3;
  float fadeDuration = 0.6f;
  engine::Ref<engine::Image> bgImage;
  int lastIndex = -1;         // the sprite shown last
  engine::Sequence sequence;  // the running loop

  void OnEnable() override;
  void OnDisable() override;

 private:
  // With fewer than two sprites 0 (lastIndex untouched); otherwise a new index unlike lastIndex.
  int NextIndex();
  void ShowNext();
  void BuildLoop();
  engine::Tween FadeTo(engine::Image& image, float alpha) const;
};

}  // namespace woodyard
