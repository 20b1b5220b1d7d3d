// Converter: the sawmill between the log piles and the plank piles. It takes logs one at a time
// from its receiving stacker, jumps each onto the conveyor, slides it into the saw, cuts it into
// its product and hands the product to its giving stacker. It starts by itself one second of real
// time after a log arrives and goes idle when the receiving stacker is empty.
//
// One log costs jumpDuration + conversionTime + conversionInterval seconds of game time. A log
// waits on its pile, or uncut at the saw, while the giving stacker has no room, so a full plank
// pile never costs a log.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/assets/template_ref.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/particle_effect.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/production/stacker.h"

namespace woodyard {

class Resource;

class Converter : public engine::Component, public SavedStore {
 public:
  static constexpr float kStartDelay = 1.0f;    // real seconds from the first log to the run
  static constexpr float kPuffLifetime = 3.0f;  // seconds before the puff goes back to the pool

  // ---- designer values (the scene sets them all) ----
  engine::Ref<Stacker> receiveStacker;
  engine::Ref<Stacker> giveStacker;
  engine::TransformRef receivePoint;  // its parent becomes the log's parent on the conveyor
  engine::TransformRef convertPoint;  // at the saw, under the same parent
  engine::Ref<engine::Animator> conveyorAnimator;
  std::string conveyorAnimationName;  // bool parameter, true while running
  float conversionTime = 0;
  engine::Ease conversionEase = engine::Ease::OutQuad;  // the tween library's default
  float conversionInterval = 0;
  float jumpDuration = 0;
  float jumPower = 0;
  engine::Ease jumpEase = engine::Ease::OutQuad;
  engine::Vec3 itemRotation{0, 0, 0};
  engine::Ref<engine::ParticleEffect> sawParticle;
  engine::TemplateRef smallPuffParticlePrefab;
  engine::Ref<engine::AudioSource> converterWorkingSound;

  // ---- state ----
  bool converting = false;  // a run is starting or running
  engine::RoutineHandle conversionCoroutine;
  int conveyorAnimationHash = 0;
  // The cycle's waits, in game time; rebuilt by SetSpeed.
  engine::WaitSeconds conversionIntervalWait{0};
  engine::WaitSeconds conversionTimeWait{0};
  engine::WaitSeconds jumpDurationWait{0};

  // The three durations = their scene-set values / value. A value that is not above 0 is
  // refused with a log line and changes nothing.
  void SetSpeed(float value);
  // The receiving stacker's capacity = value truncated toward zero.
  void SetCapacity(float value);

  // True while the giving stacker would take one more item of some kind (no log line).
  bool GiveStackerHasRoom() const;

  // The item on the conveyor (a log taken from the receiving pile, or the product not yet on
  // the giving pile) is a store of the region: saved under prefix + "Carried" + the object name
  // and handed back to the piles in the start step.
  bool HasUnsavedChange() const override { return unsaved_; }
  void SaveChange() override;
  Resource* InWork() const { return inWork_.get(); }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartConversion();
  engine::Routine ConversionCycle();
  void SetConveyorRunning(bool running);
  void CaptureSceneDurations();
  void RebuildWaits();
  void PlayPuff(engine::Vec3 position);

  bool sceneDurationsCaptured_ = false;
  float sceneConversionInterval_ = 0;
  float sceneConversionTime_ = 0;
  float sceneJumpDuration_ = 0;
  engine::Tween pendingStart_;
  engine::Ref<Stacker> subscribed_;

  void SetInWork(Resource* item);
  void ReturnSavedWork();
  engine::Ref<Resource> inWork_;
  bool unsaved_ = false;
  std::string saveKey_;
  engine::JsonWriter saveJson_;
  engine::MaterialPropertyBlock mbp_;
};

}  // namespace woodyard
