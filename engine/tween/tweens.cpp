/*
 * Builds the records that TweenManager plays and hands back handles to them. A factory gets a
 * record of one kind from the world's manager, fills in its target, end values and callables, and
 * returns a handle holding only the id; values are written later, when the manager steps. Without
 * a world no record is made and the handle comes back empty. Bulk calls and queries go to the
 * manager that already exists and do nothing, or give a neutral answer, when there is none. No
 * state is kept here: even the default ease lives in the manager.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween_manager.h"

namespace engine {

// Nested in Tweens because TweenManager befriends Tweens, which is what opens its private Kind,
// Record and Create to this code.
struct Tweens::Builder {
  using Kind = TweenManager::Kind;
  using Record = TweenManager::Record;

  // A null record means nothing was made, so test it before filling in values. Use the pointer
  // only while building: records are recycled, and only the id's serial tells an old tween from a
  // new one.
  struct Made {
    TweenId id;
    Record* record = nullptr;
  };

  static Made Make(Kind kind, float duration) {
    TweenManager* m = TweenManager::Require();
    if (!m) return {};
    auto [id, record] = m->Create(kind, duration);
    return {id, record};
  }

  static Made OnTransform(Kind kind, Transform& target, float duration) {
    Made made = Make(kind, duration);
    if (made.record) {
      made.record->target = &target;
      // The id is stored beside the raw pointer so that playback can find out whether the object
      // still exists before it touches the transform.
      made.record->targetId = target.gameObject().objectId();
    }
    return made;
  }

  static Tween Jump(Kind kind, Transform& target, Vec3 end, std::function<Vec3()> endGetter,
                    float jumpPower, int numJumps, float duration) {
    Made made = OnTransform(kind, target, duration);
    if (!made.record) return {};
    made.record->to = end;
    made.record->endGetter = std::move(endGetter);
    made.record->power = jumpPower;
    // Negative jump counts become 0, so -3 is stored as 0; zero itself is allowed, unlike the
    // vibrato counts, which start at 1.
    made.record->count = std::max(0, numJumps);
    return Tween(made.id);
  }

  static Tween Rotate(Kind kind, Transform& target, Vec3 eulerTo, float duration, RotateMode mode) {
    Made made = OnTransform(kind, target, duration);
    if (!made.record) return {};
    made.record->to = eulerTo;
    // Both forms are kept because a quaternion cannot hold whole turns: 360 degrees about an axis
    // is the same orientation as 0, while the raw angles in 'to' still tell them apart.
    made.record->qTo = Quat::Euler(eulerTo);
    made.record->rotateMode = mode;
    return Tween(made.id);
  }

  static Tween Punch(Kind kind, Transform& target, Vec3 punch, float duration, int vibrato,
                     float elasticity) {
    Made made = OnTransform(kind, target, duration);
    if (!made.record) return {};
    made.record->amount = punch;
    made.record->count = std::max(1, vibrato);
    made.record->f1 = Clamp01(elasticity);
    // Replaces whatever ease the record came with, so a changed default ease does not bend
    // punches.
    made.record->ease = Ease::Linear;
    return Tween(made.id);
  }

  // With a getter, the start value is read through it and 'from' is a mere placeholder; with an
  // empty getter, 'from' is the start.
  static Tween Value(std::function<float()> getter, float from, float to, float duration,
                     std::function<void(float)> setter) {
    Made made = Make(Kind::Float, duration);
    if (!made.record) return {};
    made.record->getter = std::move(getter);
    made.record->f0 = from;
    made.record->f1 = to;
    made.record->setter = std::move(setter);
    return Tween(made.id);
  }
};

// Only the end is stored. The start position is read when the tween first plays, so a delayed move
// sets out from wherever the target is by then.
Tween Tweens::Move(Transform& target, Vec3 to, float duration) {
  Builder::Made made = Builder::OnTransform(Builder::Kind::Move, target, duration);
  if (!made.record) return {};
  made.record->to = to;
  return Tween(made.id);
}

Tween Tweens::MoveTo(Transform& target, std::function<Vec3()> endGetter, float duration) {
  Builder::Made made = Builder::OnTransform(Builder::Kind::Move, target, duration);
  if (!made.record) return {};
  // The getter is not called here; the current position fills 'to' until the getter supplies an
  // end.
  made.record->to = target.position();
  made.record->endGetter = std::move(endGetter);
  return Tween(made.id);
}

Tween Tweens::LocalMove(Transform& target, Vec3 to, float duration) {
  Builder::Made made = Builder::OnTransform(Builder::Kind::LocalMove, target, duration);
  if (!made.record) return {};
  made.record->to = to;
  return Tween(made.id);
}

Tween Tweens::Jump(Transform& target, Vec3 end, float jumpPower, int numJumps, float duration) {
  return Builder::Jump(Builder::Kind::Jump, target, end, nullptr, jumpPower, numJumps, duration);
}

Tween Tweens::LocalJump(Transform& target, Vec3 end, float jumpPower, int numJumps,
                        float duration) {
  return Builder::Jump(Builder::Kind::LocalJump, target, end, nullptr, jumpPower, numJumps,
                       duration);
}

Tween Tweens::JumpTo(Transform& target, std::function<Vec3()> endGetter, float jumpPower,
                     int numJumps, float duration) {
  return Builder::Jump(Builder::Kind::Jump, target, target.position(), std::move(endGetter),
                       jumpPower, numJumps, duration);
}

Tween Tweens::JumpTo(Transform& target, const Transform& endTarget, float jumpPower, int numJumps,
                     float duration) {
  // Follows a moving end without keeping its object alive. The reference is tested before the raw
  // pointer is used, and 'last' holds the latest position read: if the end was last seen at (3, 0,
  // 0) and is then destroyed, the jump still lands at (3, 0, 0). The lambda is mutable because it
  // updates 'last'.
  auto follow = [ref = Ref<GameObject>(&endTarget.gameObject()), end = &endTarget,
                 last = endTarget.position()]() mutable {
    if (ref) last = end->position();
    return last;
  };
  return Builder::Jump(Builder::Kind::Jump, target, endTarget.position(), std::move(follow),
                       jumpPower, numJumps, duration);
}

Tween Tweens::Rotate(Transform& target, Vec3 eulerTo, float duration, RotateMode mode) {
  return Builder::Rotate(Builder::Kind::Rotate, target, eulerTo, duration, mode);
}

Tween Tweens::LocalRotate(Transform& target, Vec3 eulerTo, float duration, RotateMode mode) {
  return Builder::Rotate(Builder::Kind::LocalRotate, target, eulerTo, duration, mode);
}

Tween Tweens::Scale(Transform& target, Vec3 to, float duration) {
  Builder::Made made = Builder::OnTransform(Builder::Kind::Scale, target, duration);
  if (!made.record) return {};
  made.record->to = to;
  return Tween(made.id);
}

Tween Tweens::Scale(Transform& target, float to, float duration) {
  return Scale(target, Vec3{to, to, to}, duration);
}

Tween Tweens::ShakePosition(Transform& target, float duration, float strength, int vibrato,
                            float randomness) {
  return ShakePosition(target, duration, Vec3{strength, strength, strength}, vibrato, randomness);
}

Tween Tweens::ShakePosition(Transform& target, float duration, Vec3 strength, int vibrato,
                            float randomness) {
  Builder::Made made = Builder::OnTransform(Builder::Kind::ShakePosition, target, duration);
  if (!made.record) return {};
  // Randomness spreads the phases of the three axes: 0 shakes along one diagonal line.
  const float spread = 2.0f * kPi * std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
  made.record->amount = strength;
  made.record->count = std::max(1, vibrato);
  // Drawn once, at creation, one phase per axis. For example, randomness 90 gives a spread of pi,
  // so each phase falls between 0 and pi; 180 or more gives a full turn, and 0 or less makes all
  // three phases 0.
  made.record->phase = {Random::Range(0.0f, spread), Random::Range(0.0f, spread),
                        Random::Range(0.0f, spread)};
  made.record->ease = Ease::Linear;
  return Tween(made.id);
}

Tween Tweens::PunchPosition(Transform& target, Vec3 punch, float duration, int vibrato,
                            float elasticity) {
  return Builder::Punch(Builder::Kind::PunchPosition, target, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchScale(Transform& target, Vec3 punch, float duration, int vibrato,
                         float elasticity) {
  return Builder::Punch(Builder::Kind::PunchScale, target, punch, duration, vibrato, elasticity);
}

Tween Tweens::Fade(Color* color, float alphaTo, float duration) {
  if (!color) {
    LogWarning("Tweens::Fade: no colour to fade");
    return {};
  }
  // Both lambdas hold the bare pointer, and the record has no target to check, so the colour must
  // outlive the tween. Link the tween to the owning object, or kill it before the colour goes
  // away.
  return To([color] { return color->a; }, [color](float a) { color->a = a; }, alphaTo, duration);
}

Tween Tweens::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                   float alphaTo, float duration) {
  return To(std::move(getAlpha), std::move(setAlpha), alphaTo, duration);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                 float duration) {
  if (!getter) {
    LogWarning("Tweens::To: no getter for the start value");
    return {};
  }
  // The 0 is never meant as a start value, since the getter is known to be set here.
  return Builder::Value(std::move(getter), 0.0f, to, duration, std::move(setter));
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> setter) {
  return Builder::Value(nullptr, from, to, duration, std::move(setter));
}

Tween Tweens::Int(int from, int to, float duration, std::function<void(int)> setter) {
  // An empty setter has to be caught before wrapping: the lambda below would make a non-empty
  // function that throws when it calls the empty one inside. The tween still runs for its
  // duration.
  if (!setter) return Builder::Value(nullptr, 0, 0, duration, nullptr);
  // Rounds to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives -3. Values
  // travel as float, so integers beyond 16,777,216 may lose their last digits.
  auto rounded = [set = std::move(setter)](float v) { set(TruncateToInt(std::round(v))); };
  return Builder::Value(nullptr, static_cast<float>(from), static_cast<float>(to), duration,
                        std::move(rounded));
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool realTime) {
  // A one-callback timeline: loops repeat the call, Complete makes it at once.
  Builder::Made made = Builder::Make(Builder::Kind::Sequence, delay);
  if (!made.record) return {};
  // The callback sits at the very end of the timeline, with no span and kNone in place of a child.
  // Its time is read back from the record rather than from 'delay', so the two agree whatever
  // duration was stored.
  made.record->items.push_back(
      {made.record->duration, 0.0, TweenManager::kNone, std::move(callback)});
  made.record->realTime = realTime;
  return Tween(made.id);
}

Sequence Tweens::NewSequence() {
  // Starts with zero duration and no items; the length comes from what is added afterwards.
  Builder::Made made = Builder::Make(Builder::Kind::Sequence, 0);
  return made.record ? Sequence(made.id) : Sequence{};
}

// Uses Current rather than Require, so asking to kill tweens never creates a manager just to find
// it empty.
int Tweens::Kill(const Transform& target, bool complete) {
  TweenManager* m = TweenManager::Current();
  return m ? m->KillTarget(target, complete) : 0;
}

void Tweens::KillAll(bool complete) {
  if (TweenManager* m = TweenManager::Current()) m->KillAll(complete);
}

int Tweens::ActiveCount() {
  TweenManager* m = TweenManager::Current();
  return m ? m->ActiveCount() : 0;
}

bool Tweens::IsTweening(const Transform& target) {
  TweenManager* m = TweenManager::Current();
  return m && m->IsTweening(target);
}

void Tweens::SetDefaultEase(Ease ease) {
  // Needs Require, because the setting must have a manager to live in; it therefore belongs to the
  // current world and is dropped without one.
  if (TweenManager* m = TweenManager::Require()) m->SetDefaultEase(ease);
}

Ease Tweens::DefaultEase() {
  TweenManager* m = TweenManager::Current();
  // The fallback matches the initial value of defaultEase_, so the answer is the same before and
  // after the manager is first made. Keep the two in step.
  return m ? m->defaultEase() : Ease::OutQuad;
}

}  // namespace engine
