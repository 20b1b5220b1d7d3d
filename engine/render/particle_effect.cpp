// ParticleEffect: the play/emit/particle timeline and its spread to child effects.
#include "engine/render/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Self first, then the descendants in hierarchy order; inactive ones only when asked.
template <class F>
void ForEach(ParticleEffect& self, bool withChildren, bool includeInactive, F&& f) {
  if (!withChildren) {
    f(self);
    return;
  }
  // Effects play at every item placement: the list is kept between calls rather than allocated
  // each time. The callbacks only change their own effect's state, so nothing re-enters it.
  thread_local std::vector<ParticleEffect*> all;
  all.clear();
  self.gameObject().GetComponentsInChildren<ParticleEffect>(all, true);
  for (ParticleEffect* p : all) {
    if (p == &self || includeInactive || p->gameObject().activeInHierarchy()) f(*p);
  }
}

}  // namespace

void ParticleEffect::Play(bool withChildren) {
  ForEach(*this, withChildren, false, [](ParticleEffect& p) { p.PlaySelf(); });
}

void ParticleEffect::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEach(*this, withChildren, true, [behavior](ParticleEffect& p) { p.StopSelf(behavior); });
}

void ParticleEffect::Pause(bool withChildren) {
  ForEach(*this, withChildren, true, [](ParticleEffect& p) { p.PauseSelf(); });
}

void ParticleEffect::Clear(bool withChildren) {
  ForEach(*this, withChildren, true, [](ParticleEffect& p) { p.ClearSelf(); });
}

void ParticleEffect::PlaySelf() {
  if (state_ == State::Playing) return;
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  // A restart keeps particles from the previous run alive for their remaining lifetime.
  double remaining = std::max(0.0, liveUntil_ - elapsed_);
  state_ = State::Playing;
  emitting_ = true;
  elapsed_ = 0;
  liveUntil_ = std::max(remaining, static_cast<double>(startLifetime));
  ++playCount_;
}

void ParticleEffect::StopSelf(ParticleStopBehavior behavior) {
  if (state_ != State::Stopped && emitting_) liveUntil_ = elapsed_ + startLifetime;
  state_ = State::Stopped;
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) ClearSelf();
}

void ParticleEffect::PauseSelf() {
  if (state_ == State::Playing) state_ = State::Paused;
}

float ParticleEffect::time() const {
  if (mainDuration <= 0) return 0;
  if (loop) return static_cast<float>(std::fmod(elapsed_, static_cast<double>(mainDuration)));
  return static_cast<float>(std::min(elapsed_, static_cast<double>(mainDuration)));
}

void ParticleEffect::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleEffect::OnDisable() {
  // A hidden effect loses its particles, as when its object is switched off.
  StopSelf(ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleEffect::Update() {
  if (state_ == State::Paused) return;
  if (state_ == State::Stopped && !hasLiveParticles()) return;
  float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  elapsed_ += static_cast<double>(dt * simulationSpeed);
  if (state_ != State::Playing) return;
  if (emitting_) {
    if (!loop && elapsed_ >= mainDuration) {
      emitting_ = false;
      liveUntil_ = static_cast<double>(mainDuration) + startLifetime;
    } else {
      liveUntil_ = std::max(liveUntil_, elapsed_ + startLifetime);
    }
  }
  if (!emitting_ && !hasLiveParticles()) state_ = State::Stopped;
}

}  // namespace engine
