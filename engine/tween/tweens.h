// Tweens: the factories game code starts tweens with, and the bulk controls. Every tween runs on
// game time unless SetUpdate(true), eases with the default ease (OutQuad) unless told otherwise,
// and reads its start values when it starts (after its delay). A tween on a transform is owned
// by that transform's object: it dies with it, without completing.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

class Tweens {
 public:
  // ---- transforms ----
  static Tween Move(Transform& target, Vec3 to, float duration);
  // Follows an end that moves: the getter is read every frame.
  static Tween MoveTo(Transform& target, std::function<Vec3()> endGetter, float duration);
  static Tween LocalMove(Transform& target, Vec3 to, float duration);
  // numJumps hops of height jumpPower on the way to `end`, landing exactly on it.
  static Tween Jump(Transform& target, Vec3 end, float jumpPower, int numJumps, float duration);
  static Tween LocalJump(Transform& target, Vec3 end, float jumpPower, int numJumps,
                         float duration);
  // Jumps to an end that moves (the getter is read every frame).
  static Tween JumpTo(Transform& target, std::function<Vec3()> endGetter, float jumpPower,
                      int numJumps, float duration);
  // Jumps onto another transform's position as it moves; if that one is destroyed on the way,
  // the jump lands where it last was.
  static Tween JumpTo(Transform& target, const Transform& endTarget, float jumpPower, int numJumps,
                      float duration);
  static Tween Rotate(Transform& target, Vec3 eulerTo, float duration,
                      RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform& target, Vec3 eulerTo, float duration,
                           RotateMode mode = RotateMode::Fast);
  // Local scale.
  static Tween Scale(Transform& target, Vec3 to, float duration);
  static Tween Scale(Transform& target, float to, float duration);
  // Shakes the local position around its start and comes back to it; eases Linear.
  static Tween ShakePosition(Transform& target, float duration, float strength, int vibrato = 10,
                             float randomness = 90);
  static Tween ShakePosition(Transform& target, float duration, Vec3 strength, int vibrato = 10,
                             float randomness = 90);
  // Punches toward start + punch and springs back to the start; eases Linear.
  static Tween PunchPosition(Transform& target, Vec3 punch, float duration, int vibrato = 10,
                             float elasticity = 1);
  static Tween PunchScale(Transform& target, Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);

  // ---- values ----
  // The colour must outlive the tween: link the tween to the colour's owner with SetLink.
  static Tween Fade(Color* color, float alphaTo, float duration);
  static Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                    float alphaTo, float duration);
  // From the getter's value at start to `to`.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                  float duration);
  static Tween Float(float from, float to, float duration, std::function<void(float)> setter);
  // Rounded to the nearest integer.
  static Tween Int(int from, int to, float duration, std::function<void(int)> setter);

  // ---- calls and timelines ----
  static Tween DelayedCall(float delay, std::function<void()> callback, bool realTime = false);
  static Sequence NewSequence();

  // ---- bulk ----
  // Ends every tween whose target is this transform; complete = true first puts each at its end
  // and fires its callbacks. Returns how many were ended.
  static int Kill(const Transform& target, bool complete = false);
  static void KillAll(bool complete = false);
  static int ActiveCount();
  static bool IsTweening(const Transform& target);
  static void SetDefaultEase(Ease ease);
  static Ease DefaultEase();

 private:
  struct Builder;  // fills the manager's records
};

}  // namespace engine
