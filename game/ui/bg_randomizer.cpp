// BGRandomizer: the slideshow loop.
#include "game/ui/bg_randomizer.h"

#include "engine/core/random.h"
#include "engine/tween/tweens.h"

namespace woodyard {

void BGRandomizer::OnEnable() {
  engine::Image* image = bgImage.get();
  if (backgrounds.empty() || !image) return;
  ShowNext();
  // Starting from transparent makes the first sprite fade in. This fade runs alongside the loop's
  // first hold, so with the defaults the sprite is fully visible for about 2.4 of the first 3
  // seconds.
  image->color.a = 0;
  FadeTo(*image, 1);
  BuildLoop();
}

void BGRandomizer::OnDisable() {
  sequence.Kill(false);
}

// Draws again until the index differs from the last one. The initial lastIndex of -1 matches no
// sprite, so the first draw is accepted at once; with two sprites the result alternates.
int BGRandomizer::NextIndex() {
  const int count = static_cast<int>(backgrounds.size());
  if (count < 2) return 0;
  int index = lastIndex;
  while (index == lastIndex) index = engine::Random::Range(0, count);
  lastIndex = index;
  return index;
}

void BGRandomizer::ShowNext() {
  if (backgrounds.empty()) return;
  if (engine::Image* image = bgImage.get()) image->sprite = backgrounds[NextIndex()];
}

engine::Tween BGRandomizer::FadeTo(engine::Image& image, float alpha) const {
  // The colour lives in the image, so the fade dies with it.
  return engine::Tweens::Fade(&image.color, alpha, fadeDuration).SetLink(image).SetUpdate(true);
}

void BGRandomizer::BuildLoop() {
  // Ending the former loop first keeps two sequences from fading the same image.
  sequence.Kill(false);
  engine::Image* image = bgImage.get();
  if (!image) return;
  // With the defaults one cycle lasts 3 + 0.6 + 0.6 + 0.6 = 4.8 seconds. The swap sits after the
  // fade-out, while the image is transparent, so the change is not seen.
  sequence = engine::Tweens::NewSequence()
                 .AppendInterval(displayDuration)
                 .Append(FadeTo(*image, 0))
                 .AppendInterval(fadeDuration)
                 .AppendCallback([this] { ShowNext(); })
                 .Append(FadeTo(*image, 1))
                 .SetLoops(-1)
                 .SetUpdate(true)
                 .SetLink(*this);
}

}  // namespace woodyard
