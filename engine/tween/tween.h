// Tween handles: small copyable ids (record index + serial) naming a pooled tween record in the
// current world's TweenManager. Every call on a handle whose tween has ended, was killed or never
// existed is a no-op, so game code can keep handles around without checking them first.
// `Tween` names one tween; `Sequence` names a timeline of tweens and callbacks.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace engine {

class Component;
class GameObject;
class Transform;

enum class LoopType : uint8_t {
  Restart,  // each loop starts again from the start values
  Yoyo,     // every other loop plays backwards
};

enum class RotateMode : uint8_t {
  Fast,           // shortest way to the end rotation
  FastBeyond360,  // interpolates the Euler angles, so 720 on y spins twice
};

struct TweenId {
  uint32_t index = 0;
  uint32_t serial = 0;  // 0: no tween
  constexpr bool operator==(const TweenId&) const = default;
};

// What the handles forward to; implemented over TweenManager::Current().
namespace tween_ops {
void SetEase(TweenId id, Ease ease);
void SetDelay(TweenId id, float seconds);
void SetRealTime(TweenId id, bool realTime);
void SetLoops(TweenId id, int loops, LoopType type);
void SetOnComplete(TweenId id, std::function<void()> callback);
void SetOnUpdate(TweenId id, std::function<void()> callback);
void SetTarget(TweenId id, Transform& target);
void SetLink(TweenId id, const GameObject& owner);
void SetLink(TweenId id, const Component& owner);
void Kill(TweenId id, bool complete);
void Complete(TweenId id);
void SetPaused(TweenId id, bool paused);
bool IsActive(TweenId id);
bool IsPlaying(TweenId id);
float Elapsed(TweenId id, bool includeLoops);
float Duration(TweenId id, bool includeLoops);
}  // namespace tween_ops

// The controls shared by Tween and Sequence; each setter returns the handle for chaining.
template <class Self>
class TweenControls {
 public:
  Self SetEase(Ease ease) const { return Do(tween_ops::SetEase, ease); }
  // Seconds before the tween starts; start values are read when the delay is over.
  Self SetDelay(float seconds) const { return Do(tween_ops::SetDelay, seconds); }
  // true: runs on real time, ignoring the time scale.
  Self SetUpdate(bool realTime) const { return Do(tween_ops::SetRealTime, realTime); }
  // -1 loops forever.
  Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
    tween_ops::SetLoops(id_, loops, type);
    return Self(id_);
  }
  Self OnComplete(std::function<void()> callback) const {
    return Do(tween_ops::SetOnComplete, std::move(callback));
  }
  // After every step that moved the tween.
  Self OnUpdate(std::function<void()> callback) const {
    return Do(tween_ops::SetOnUpdate, std::move(callback));
  }
  // The transform that Tweens::Kill(transform) finds this tween by; the tween dies with its object.
  Self SetTarget(Transform& target) const { return DoRef(tween_ops::SetTarget, target); }
  // The tween dies, without completing, when this object or component is destroyed.
  Self SetLink(const GameObject& owner) const { return DoRef(tween_ops::SetLink, owner); }
  Self SetLink(const Component& owner) const { return DoRef(tween_ops::SetLink, owner); }

  // Ends the tween; complete = true first jumps to the end values and fires the callbacks.
  void Kill(bool complete = false) const { tween_ops::Kill(id_, complete); }
  // Jumps to the end (an endless tween: to the end of its current loop), fires the callbacks
  // that lie on the way and OnComplete, and ends the tween.
  void Complete() const { tween_ops::Complete(id_); }
  void Pause() const { tween_ops::SetPaused(id_, true); }
  void Play() const { tween_ops::SetPaused(id_, false); }

  bool IsActive() const { return tween_ops::IsActive(id_); }
  bool IsPlaying() const { return tween_ops::IsPlaying(id_); }
  // Seconds played after the delay (within the current loop when includeLoops is false).
  float Elapsed(bool includeLoops = true) const { return tween_ops::Elapsed(id_, includeLoops); }
  // One loop, or all loops (infinity for endless ones).
  float Duration(bool includeLoops = true) const { return tween_ops::Duration(id_, includeLoops); }

  TweenId id() const { return id_; }

 protected:
  constexpr TweenControls() = default;
  constexpr explicit TweenControls(TweenId id) : id_(id) {}

 private:
  template <class F, class A>
  Self Do(F f, A&& arg) const {
    f(id_, std::forward<A>(arg));
    return Self(id_);
  }
  template <class T>
  Self DoRef(void (*f)(TweenId, T&), T& arg) const {
    f(id_, arg);
    return Self(id_);
  }

  TweenId id_;
};

class Tween : public TweenControls<Tween> {
 public:
  constexpr Tween() = default;
  constexpr explicit Tween(TweenId id) : TweenControls(id) {}
};

// A timeline: tweens placed one after another (Append), alongside the last one (Join) or at a
// time (Insert), with intervals and callbacks. Build it before it starts playing (the frame it
// was made in); a tween inside a sequence is played by it and cannot be driven on its own.
// Without a SetTarget of its own, a sequence takes the target of the first tween added that has
// one: Tweens::Kill(item) then finds it, and it dies with that item.
class Sequence : public TweenControls<Sequence> {
 public:
  constexpr Sequence() = default;
  constexpr explicit Sequence(TweenId id) : TweenControls(id) {}
  // A sequence nests in another like a tween; nest it once it is built.
  operator Tween() const { return Tween(id()); }

  Sequence Append(Tween tween) const;
  Sequence Join(Tween tween) const;  // starts with the last appended, joined or inserted tween
  Sequence Insert(float atSeconds, Tween tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence PrependInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;
};

}  // namespace engine
