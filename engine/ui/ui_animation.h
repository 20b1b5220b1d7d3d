// UiAnimation: named tween animations a designer sets on a UI object ("SlideIn", "SlideOut",
// "ScaleAnim"), played by id from code or from a button binding. Each animation drives one
// property from its rest value (what the object had when it woke):
//   SlideFrom  anchoredPosition from rest + offset back to rest (comes in)
//   SlideTo    anchoredPosition from rest to rest + offset (goes out)
//   Scale      localScale from `from` to `to`
//   Fade       alpha (the object's CanvasGroup, else its Graphic's colour) from fromAlpha to
//   toAlpha
// Starting an animation puts its property at the start value at once (so a delayed slide-in does
// not flash at rest) and replaces whatever animation was driving that property. Tweens belong to
// this component: disabling or destroying it stops them where they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

enum class UiAnimationKind { SlideFrom, SlideTo, Scale, Fade };

struct UiAnimationClip {
  std::string id;
  UiAnimationKind kind = UiAnimationKind::SlideFrom;
  Vec2 offset;             // slides, in canvas units
  Vec3 from{0, 0, 0};      // Scale
  Vec3 to{1, 1, 1};        // Scale
  float fromAlpha = 0.0f;  // Fade
  float toAlpha = 1.0f;    // Fade
  float duration = 0.3f;
  float delay = 0.0f;
  std::string ease = "OutQuad";  // a tween ease name
  bool ignoreTimeScale = false;  // runs while the game is paused
};

class UiAnimation : public Component {
 public:
  std::vector<UiAnimationClip> animations;
  std::string playOnEnable;  // id started every time the object is enabled; empty for none
  // The id of each animation as it finishes.
  Event<const std::string&> completed;

  // Starts every animation with that id from its start; false (with a log line) when none has it.
  bool Restart(std::string_view id);
  bool DORestartById(std::string_view id) { return Restart(id); }
  // Like Restart, but leaves an animation of that id that is already playing alone.
  bool Play(std::string_view id);
  bool DOPlayById(std::string_view id) { return Play(id); }
  // Stops everything where it is.
  void Stop();
  // Any animation with that id playing; any at all for an empty id.
  bool IsPlaying(std::string_view id = {}) const;
  // Puts every animated property back to its rest value.
  void ResetToRest();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum Channel { kPosition, kScale, kAlpha, kChannelCount };
  struct Running {
    Tween tween;
    std::string id;
  };

  static Channel ChannelOf(UiAnimationKind kind);
  bool Start(std::string_view id, bool keepPlaying);
  void StartClip(const UiAnimationClip& clip);
  void CaptureRest();
  float Alpha() const;
  void SetAlpha(float alpha);
  Vec2 Position() const;
  void SetPosition(Vec2 p);

  Running running_[kChannelCount];
  Vec2 restPosition_;
  Vec3 restScale_{1, 1, 1};
  float restAlpha_ = 1.0f;
  bool restCaptured_ = false;
};

}  // namespace engine
