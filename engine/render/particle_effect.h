// ParticleEffect: a particle system's play state without the particles. It tracks whether it
// plays and emits, its time in the cycle and how long its last particles live, so game code that
// starts, stops and polls effects behaves as with a real one; the desktop client draws a marker.
//
// Timeline: Play starts emission at time 0. A looping effect emits until stopped; a one-shot
// stops emitting after mainDuration. Particles outlive emission by startLifetime, and the effect
// counts as playing until the last of them is gone (Stop ends "playing" at once).
#pragma once

#include "engine/core/component.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleEffect : public Component {
 public:
  float mainDuration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 1.0f;
  float simulationSpeed = 1.0f;
  bool useUnscaledTime = false;

  // withChildren also drives the ParticleEffects below this object (Play only the active ones).
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  // Removes the live particles; the play state stays.
  void Clear(bool withChildren = true);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  // Stopped and no particle left.
  bool isStopped() const { return state_ == State::Stopped && !hasLiveParticles(); }
  bool hasLiveParticles() const { return elapsed_ < liveUntil_; }
  // Seconds into the current cycle (wraps for a looping effect).
  float time() const;
  // Times Play started the effect from stopped; lets tests see a restart.
  int playCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };

  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void PauseSelf();
  void ClearSelf() { liveUntil_ = elapsed_; }

  State state_ = State::Stopped;
  bool emitting_ = false;
  double elapsed_ = 0;    // seconds since Play, in simulation time
  double liveUntil_ = 0;  // elapsed_ value at which the last particle dies
  int playCount_ = 0;
};

}  // namespace engine
