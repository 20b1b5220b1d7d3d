// ParticleEffect: play state over time, and Play/Stop/Clear passed down to child effects.
#include "engine/render/particle_effect.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

// Builds effects in a World, drives them with Play, Stop, Pause and Clear, and advances time in
// fixed 0.1 s steps. The checks tell three states apart: playing, still emitting, and fully
// stopped once no particle is left. A child effect is one on a child object, so the parent passed
// to Make decides how far a call reaches.
constexpr float kDt = 0.1f;

class ParticleEffectTest : public ::testing::Test {
 protected:
  // Not playing on awake, so each test starts from stopped.
  ParticleEffect* Make(const char* name, GameObject* parent = nullptr, bool loop = true) {
    // The batch holds OnEnable back until EndBatch, so playOnAwake is already false when the
    // effect wakes.
    world_.BeginBatch();
    GameObject* o = world_.CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* p = o->AddComponent<ParticleEffect>();
    p->playOnAwake = false;
    p->loop = loop;
    p->mainDuration = 1.0f;
    p->startLifetime = 0.5f;
    world_.EndBatch();
    return p;
  }
  // Adding 0.5 rounds to the nearest whole step: 0.6 / 0.1 gives 6 steps even if the float
  // quotient lands just under 6.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) world_.Step(kDt);
  }

  World world_;
};

TEST_F(ParticleEffectTest, StopWithChildrenStopsTheWholeTreeAndWithoutOnlyItself) {
  ParticleEffect* root = Make("Smoke");
  ParticleEffect* child = Make("Sparks", &root->gameObject());
  ParticleEffect* grandchild = Make("Embers", &child->gameObject());

  root->Play();
  EXPECT_TRUE(root->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(grandchild->isEmitting());

  root->Stop(false);
  EXPECT_FALSE(root->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(grandchild->isPlaying());

  root->Play();
  root->Stop();
  for (ParticleEffect* p : {root, child, grandchild}) {
    EXPECT_FALSE(p->isPlaying()) << p->name();
    EXPECT_FALSE(p->isEmitting()) << p->name();
    EXPECT_TRUE(p->hasLiveParticles()) << "emitted particles fade out: " << p->name();
  }
  // Longer than the 0.5 s lifetime, so the last particles emitted have died.
  Run(0.6f);
  for (ParticleEffect* p : {root, child, grandchild}) EXPECT_TRUE(p->isStopped()) << p->name();
}

TEST_F(ParticleEffectTest, PlayWithChildrenSkipsInactiveOnesButStopReachesThem) {
  ParticleEffect* root = Make("Root");
  ParticleEffect* hidden = Make("Hidden", &root->gameObject());
  hidden->gameObject().SetActive(false);
  root->Play();
  EXPECT_FALSE(hidden->isPlaying());
  hidden->Play(false);  // state only: it stays paused in time while inactive
  // Clearing leaves nothing to fade out, so both effects count as stopped at once, without a Run.
  root->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(hidden->isStopped());
  EXPECT_TRUE(root->isStopped());
}

TEST_F(ParticleEffectTest, OneShotStopsEmittingAfterItsDurationAndPlaysUntilParticlesDie) {
  ParticleEffect* p = Make("Burst", nullptr, /*loop=*/false);
  p->Play();
  Run(0.5f);
  EXPECT_NEAR(p->time(), 0.5f, 1e-4f);
  EXPECT_TRUE(p->isEmitting());
  // Now at 1.1 s: emission ended at 1.0 s, but a particle born just before that lives until about
  // 1.5 s.
  Run(0.6f);
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->isPlaying()) << "the last particles are still alive";
  Run(0.5f);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(p->isStopped());
  EXPECT_EQ(p->playCount(), 1);
}

TEST_F(ParticleEffectTest, LoopingEffectWrapsItsTimePausesAndClears) {
  ParticleEffect* p = Make("Fire");
  p->Play();
  Run(2.5f);
  EXPECT_TRUE(p->isEmitting());
  // 2.5 s into a 1 s loop leaves 0.5 s. The tolerance allows for rounding over 25 steps.
  EXPECT_NEAR(p->time(), 0.5f, 1e-3f);

  p->Pause();
  Run(1.0f);
  EXPECT_TRUE(p->isPaused());
  EXPECT_NEAR(p->time(), 0.5f, 1e-3f);
  p->Play();  // resumes, not a restart
  EXPECT_EQ(p->playCount(), 1);
  EXPECT_TRUE(p->isEmitting());

  p->Clear();
  EXPECT_TRUE(p->isPlaying()) << "Clear removes particles, not the play state";

  p->gameObject().SetActive(false);
  EXPECT_TRUE(p->isStopped()) << "switching the object off stops and clears it";
}

}  // namespace
}  // namespace engine
