// UiAnimation: each clip becomes one 0..1 tween whose setter interpolates the clip's property.
#include "engine/ui/ui_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Plays clips by id, each as a 0..1 tween whose setter writes one property. Clips are sorted into
// position, scale and alpha channels, and each channel holds one tween, so starting a clip
// replaces what ran on its channel and leaves the others alone. Slides are measured from the rest
// pose, which must be captured before the first clip moves anything.
Vec2 LerpVec2(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}

}  // namespace

UiAnimation::Channel UiAnimation::ChannelOf(UiAnimationKind kind) {
  switch (kind) {
    case UiAnimationKind::SlideFrom:
    case UiAnimationKind::SlideTo:
      return kPosition;
    case UiAnimationKind::Scale:
      return kScale;
    case UiAnimationKind::Fade:
      return kAlpha;
  }
  return kPosition;
}

void UiAnimation::Awake() {
  CaptureRest();
  for (const UiAnimationClip& clip : animations) {
    // Only warns here; StartClip falls back to OutQuad for the same name.
    if (!ParseEase(clip.ease)) {
      LogWarning("UiAnimation on '" + gameObject().Path() + "': animation '" + clip.id +
                 "' has unknown ease '" + clip.ease + "', using OutQuad");
    }
  }
}

void UiAnimation::OnEnable() {
  if (!playOnEnable.empty()) Restart(playOnEnable);
}

void UiAnimation::OnDisable() {
  Stop();
}

void UiAnimation::CaptureRest() {
  restPosition_ = Position();
  restScale_ = transform().localScale();
  restAlpha_ = Alpha();
  restCaptured_ = true;
}

Vec2 UiAnimation::Position() const {
  if (const auto* rt = GetComponent<RectTransform>()) return rt->anchoredPosition;
  const Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

void UiAnimation::SetPosition(Vec2 p) {
  if (auto* rt = GetComponent<RectTransform>()) {
    rt->anchoredPosition = p;
    return;
  }
  const Vec3 old = transform().localPosition();
  // Keeps the old z, since slides are two-dimensional.
  transform().SetLocalPosition({p.x, p.y, old.z});
}

float UiAnimation::Alpha() const {
  // A CanvasGroup takes precedence over a Graphic on the same object; SetAlpha must use the same
  // order, or the rest alpha would be restored to the wrong target.
  if (const auto* g = GetComponent<CanvasGroup>()) return g->alpha;
  if (const auto* g = GetComponent<Graphic>()) return g->color.a;
  return 1.0f;
}

void UiAnimation::SetAlpha(float alpha) {
  if (auto* g = GetComponent<CanvasGroup>()) {
    g->alpha = alpha;
  } else if (auto* gr = GetComponent<Graphic>()) {
    gr->color.a = alpha;
  }
}

bool UiAnimation::Restart(std::string_view id) {
  return Start(id, false);
}
bool UiAnimation::Play(std::string_view id) {
  return Start(id, true);
}

bool UiAnimation::Start(std::string_view id, bool keepPlaying) {
  // Covers a start that comes before Awake has captured the rest pose.
  if (!restCaptured_) CaptureRest();
  bool found = false;
  // Doesn't stop at the first match, so clips sharing an id run together on different channels. On
  // the same channel, a later one replaces the earlier when restarting.
  for (const UiAnimationClip& clip : animations) {
    if (clip.id != id) continue;
    found = true;
    const Running& r = running_[ChannelOf(clip.kind)];
    // The id check matters because the channel may be busy with another clip, which Play does
    // replace.
    if (keepPlaying && r.id == clip.id && r.tween.IsActive()) continue;
    StartClip(clip);
  }
  if (!found) {
    LogWarning("UiAnimation on '" + gameObject().Path() + "' has no animation '" + std::string(id) +
               "'");
  }
  return found;
}

void UiAnimation::StartClip(const UiAnimationClip& clip) {
  Running& slot = running_[ChannelOf(clip.kind)];
  slot.tween.Kill();
  slot.id = clip.id;

  std::function<void(float)> apply;
  // The tween callbacks hold this Ref and test it before use, rather than relying on a raw this.
  Ref<UiAnimation> self(this);
  switch (clip.kind) {
    case UiAnimationKind::SlideFrom:
    case UiAnimationKind::SlideTo: {
      const bool in = clip.kind == UiAnimationKind::SlideFrom;
      // Offsets start from rest, not from the current position, so interrupted slides don't
      // accumulate drift. With rest x 0 and offset -300, SlideFrom is at -150 when t is 0.5.
      const Vec2 from = in ? restPosition_ + clip.offset : restPosition_;
      const Vec2 to = in ? restPosition_ : restPosition_ + clip.offset;
      apply = [self, from, to](float t) {
        if (self) self->SetPosition(LerpVec2(from, to, t));
      };
      break;
    }
    case UiAnimationKind::Scale: {
      const Vec3 from = clip.from;
      const Vec3 to = clip.to;
      apply = [self, from, to](float t) {
        if (self) self->transform().SetLocalScale(Vec3::LerpUnclamped(from, to, t));
      };
      break;
    }
    case UiAnimationKind::Fade: {
      const float from = clip.fromAlpha;
      const float to = clip.toAlpha;
      apply = [self, from, to](float t) {
        // An ease can overshoot 0..1; alpha is clamped, while slides and scales let the overshoot
        // show.
        if (self) self->SetAlpha(Clamp01(LerpUnclamped(from, to, t)));
      };
      break;
    }
  }
  // Sets the start pose now, because the tween may first wait out its delay.
  apply(0.0f);
  // Copied so that the completion callback doesn't depend on the clip, which lives in an editable
  // vector.
  const std::string id = clip.id;
  slot.tween = Tweens::Float(0.0f, 1.0f, clip.duration, apply)
                   .SetEase(ParseEase(clip.ease).value_or(Ease::OutQuad))
                   .SetDelay(clip.delay)
                   .SetUpdate(clip.ignoreTimeScale)
                   .SetLink(*this)
                   .OnComplete([self, id] {
                     if (self) self->completed.Invoke(id);
                   });
}

void UiAnimation::Stop() {
  for (Running& r : running_) {
    r.tween.Kill();
    r.id.clear();
  }
}

bool UiAnimation::IsPlaying(std::string_view id) const {
  for (const Running& r : running_) {
    if (r.tween.IsActive() && (id.empty() || r.id == id)) return true;
  }
  return false;
}

void UiAnimation::ResetToRest() {
  // Tweens must stop first, or a running one would overwrite the restored values.
  Stop();
  // Without a capture the rest fields hold only their defaults, which would displace the object.
  if (!restCaptured_) return;
  SetPosition(restPosition_);
  transform().SetLocalScale(restScale_);
  SetAlpha(restAlpha_);
}

}  // namespace engine
