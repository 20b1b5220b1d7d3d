// Converter: the cutting rhythm (a run starts one second of real time after a log arrives, then
// jump + slide + interval per log), real-time start under a frozen time scale, reloaded logs,
// the upgrade setters, and the waits that keep a log when the plank pile has no room.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/particle_effect.h"
#include "engine/tween/tweens.h"
#include "game/production/converter.h"
#include "production_fixture.h"

namespace woodyard::production_test {
namespace {

using engine::Vec3;

// Build wires two piles, a conveyor, a saw and the converter, and has to come first because the
// other helpers use the pointers it sets. AddLogs then feeds the receiving pile, and the saw's
// play count stands for the number of cuts.
class ConverterTest : public ProductionTest {
 protected:
  // CutTimes converts seconds to frames with this value, so it has to equal the time one Frames(1)
  // step advances.
  static constexpr float kFrame = 1 / 60.f;

  // A converter with jump 0.5 s, slide 1 s and interval 0.5 s; its start step runs when `start`.
  void Build(bool start = true) {
    // Neither pile runs its start step here, so that a single Frames(1) starts piles and converter
    // together, either at the end of Build or in the test itself.
    receive = MakeStacker(10, ResourceType::Wood, /*start=*/false);
    give = MakeStacker(11, ResourceType::Plank, /*start=*/false);
    give->transform().SetPosition({0, 0, 10});

    // In world space the receive point is at (5, 1, 0) and the convert point at (5, 1, 4), so a
    // log slides 4 units along z in the 1 s conversionTime.
    engine::GameObject* conveyor = world.CreateObject("Conveyor");
    conveyor->transform().SetPosition({5, 0, 0});
    receivePoint = world.CreateObject("ReceivePoint", &conveyor->transform());
    receivePoint->transform().SetLocalPosition({0, 1, 0});
    convertPoint = world.CreateObject("ConvertPoint", &conveyor->transform());
    convertPoint->transform().SetLocalPosition({0, 1, 4});

    engine::GameObject* sawObject = world.CreateObject("Saw");
    saw = sawObject->AddComponent<engine::ParticleEffect>();
    // A short one-shot that has stopped again by the next cut, so every cut counts in playCount.
    saw->loop = false;
    saw->mainDuration = 0.01f;
    saw->startLifetime = 0;
    saw->Stop();
    playsBefore = saw->playCount();  // it played on awake
    animator = sawObject->AddComponent<engine::Animator>();
    animator->SetController({{"Run", engine::AnimatorParameterType::Bool}}, {});
    sound = sawObject->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->loop = true;
    sound->clip = engine::AudioClipRef("saw_loop");

    converter = world.CreateObject("Converter")->AddComponent<Converter>();
    converter->receiveStacker = receive;
    converter->giveStacker = give;
    converter->receivePoint = receivePoint;
    converter->convertPoint = convertPoint;
    converter->conveyorAnimator = animator;
    converter->conveyorAnimationName = "Run";
    converter->converterWorkingSound = sound;
    converter->sawParticle = saw;
    // One cycle lasts 0.5 + 1 + 0.5 = 2 s and its cut falls at the end of the slide, 1.5 s in. The
    // times expected in the tests are built from these numbers.
    converter->jumpDuration = 0.5f;
    converter->jumPower = 1;
    converter->conversionTime = 1;
    converter->conversionInterval = 0.5f;
    converter->conversionEase = engine::Ease::Linear;
    converter->itemRotation = {0, 90, 0};
    if (start) Frames(1);
  }

  ChoppableResource* MakeLog() {
    // The cast is unchecked and holds only while the template behind logDef builds a
    // ChoppableResource.
    auto* log = static_cast<ChoppableResource*>(Spawn(logDef));
    log->conversionResourceDataSO = plankDef;
    return log;
  }

  void AddLogs(int n) {
    for (int i = 0; i < n; ++i) receive->TryAddItem(MakeLog());
  }

  // Steps frame by frame for `seconds`, noting the clock whenever the saw plays.
  std::vector<double> CutTimes(float seconds) {
    std::vector<double> cuts;
    int plays = saw->playCount();
    // Rounding matters since kFrame is inexact: 6.9 s must give 414 frames, and truncation could
    // give 413.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (saw->playCount() != plays) {
        plays = saw->playCount();
        cuts.push_back(world.clock().unscaledTime);
      }
    }
    return cuts;
  }

  int Cuts() const { return saw->playCount() - playsBefore; }
  // Needs a current pool. Unlike the pile's own count, this includes logs on the conveyor.
  int SpawnedLogs() const {
    return engine::ObjectPool::Current()->SpawnedCount("templates/log.json");
  }

  Stacker* receive = nullptr;
  Stacker* give = nullptr;
  engine::GameObject* receivePoint = nullptr;
  engine::GameObject* convertPoint = nullptr;
  engine::ParticleEffect* saw = nullptr;
  engine::Animator* animator = nullptr;
  engine::AudioSource* sound = nullptr;
  Converter* converter = nullptr;
  int playsBefore = 0;
};

TEST_F(ConverterTest, ThreeLogsAreCutAtTwoAndAHalfFourAndAHalfAndSixAndAHalfSecondsThenIdle) {
  Build();
  const double arrival = world.clock().unscaledTime;
  AddLogs(3);
  EXPECT_TRUE(converter->converting);

  // Start delay 1 s, jump 0.5 s and slide 1 s put the first cut at 2.5 s; the others follow 2 s
  // apart. The window ends at 6.9 s, before the last interval runs out at 7.0 s.
  std::vector<double> cuts = CutTimes(6.9f);
  ASSERT_EQ(cuts.size(), 3u);
  const double expected[] = {2.5, 4.5, 6.5};
  for (size_t i = 0; i < cuts.size(); ++i) {
    // A cut is noted after the frame it fell in, so 1.5 frames (25 ms) of slack are allowed.
    EXPECT_NEAR(cuts[i] - arrival, expected[i], 1.5 * kFrame) << "cut " << i;
  }
  EXPECT_TRUE(converter->converting) << "the last interval is still running";
  EXPECT_TRUE(animator->GetBool("Run"));
  EXPECT_TRUE(sound->isPlaying());

  Frames(12);  // 7.1 s
  EXPECT_FALSE(converter->converting);
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_EQ(receive->StackedItemCount(), 0);
  EXPECT_EQ(give->StackedItemCount(), 3);
  EXPECT_EQ(SpawnedLogs(), 0) << "every cut log goes back to the pool";
  for (const auto& plank : give->stackedItems) {
    ASSERT_TRUE(plank);
    EXPECT_EQ(plank->resourceDataSO.get(), plankDef.get());
  }

  // The next log starts a new run one second later.
  const double again = world.clock().unscaledTime;
  AddLogs(1);
  std::vector<double> next = CutTimes(2.6f);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_NEAR(next[0] - again, 2.5, 1.5 * kFrame);
}

TEST_F(ConverterTest, LogJumpsOntoTheConveyorTurnsAndSlidesIntoTheSaw) {
  Build();
  AddLogs(1);
  ChoppableResource* log = static_cast<ChoppableResource*>(receive->stackedItems.back().get());
  Seconds(1.05f);
  EXPECT_EQ(log->transform().parent(), receivePoint->transform().parent());
  Seconds(0.55f);  // 1.6 s: landed on the receive point, sliding along z
  const Vec3 at = log->transform().position();
  EXPECT_NEAR(at.x, 5, 1e-3f);
  EXPECT_NEAR(at.y, 1, 1e-3f);
  // The slide began at 1.5 s, so 0.1 s at 4 units per second gives 0.4. The 0.15 margin is a
  // little over two frames of travel.
  EXPECT_NEAR(at.z, 0.4f, 0.15f);
  EXPECT_NEAR(log->transform().localEulerAngles().y, 90, 0.5f);
  Seconds(0.4f);  // half way along a linear slide
  EXPECT_NEAR(log->transform().position().z, 2, 0.15f);
}

TEST_F(ConverterTest, LogStillJumpingOntoItsPileLandsThereBeforeTheConveyorTakesIt) {
  Build();
  // Set before the log is added, so that its jump uses the new value. At 3 s it outlasts the start
  // delay, the conveyor jump and the slide, so a leftover pile tween would show in the checks
  // below.
  receive->jumpDuration = 3;  // still in the air, and turning, when the run begins
  receive->jumpPower = 2;
  AddLogs(1);
  Resource* log = receive->stackedItems.back().get();
  Seconds(1.05f);
  ASSERT_EQ(log->transform().parent(), receivePoint->transform().parent());
  Seconds(0.55f);
  const Vec3 at = log->transform().position();
  EXPECT_NEAR(at.x, 5, 1e-3f);
  EXPECT_NEAR(at.y, 1, 1e-3f);
  Seconds(0.4f);  // 2 s: the pile's turn would still be running
  const Vec3 turn = log->transform().localEulerAngles();
  EXPECT_NEAR(turn.x, 0, 0.5f) << "no pile tween may keep turning the log";
  EXPECT_NEAR(turn.y, 90, 0.5f);
}

TEST_F(ConverterTest, RunStartsOnRealTimeWhileTheCycleWaitsForGameTime) {
  Build();
  engine::Time::SetTimeScale(0);
  AddLogs(1);
  Seconds(0.9f);
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_EQ(receive->PlacedItemCount(), 1);
  Seconds(0.2f);
  EXPECT_TRUE(animator->GetBool("Run")) << "the start delay runs on real time";
  EXPECT_EQ(receive->PlacedItemCount(), 0);
  Seconds(10);
  EXPECT_EQ(Cuts(), 0) << "the cycle's waits stand still";

  engine::Time::SetTimeScale(1);
  std::vector<double> cuts = CutTimes(1.6f);
  ASSERT_EQ(cuts.size(), 1u);
  // Subtracting the 1.6 s window from the clock gives the moment the time scale returned to 1. The
  // cut comes 0.5 + 1 s later, because the start delay has already passed.
  EXPECT_NEAR(cuts[0] - (world.clock().unscaledTime - 1.6), 1.5, 2 * kFrame);
}

TEST_F(ConverterTest, LogsReloadedIntoTheReceivingPileAreCutWithoutANewArrival) {
  StackerSaveData saved;
  saved.StackerResources.assign(2, StackerResourceData{"Log", "Plank", 4});
  // The save has to exist before pile 10 runs its start step, so it is written ahead of Build. Its
  // two entries give the two placed logs checked below.
  ASSERT_TRUE(engine::SaveFile::Save("R1StackerNum10", saved));
  Build(/*start=*/false);
  Frames(1);  // every start step, the pile's reload included
  ASSERT_EQ(receive->PlacedItemCount(), 2);
  EXPECT_TRUE(converter->converting);
  Seconds(4.6f);
  EXPECT_EQ(give->StackedItemCount(), 2);
  EXPECT_EQ(receive->StackedItemCount(), 0);
}

TEST_F(ConverterTest, SetSpeedDividesTheSceneDurationsAndRefusesValuesNotAboveZero) {
  Build();
  struct Case {
    float value;
    float interval, time, jump;  // expected afterwards
    bool refused;
  };
  // NaN compares false with every number, so a plain test for value <= 0 would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The rows run in order on the same converter. The second 2 must not halve again: the interval
  // stays 0.5 / 2 = 0.25, as the division starts from the scene values. Refused rows expect the
  // values left by the row before, and 1 brings the originals back.
  const std::vector<Case> cases = {
      {2, 0.25f, 0.5f, 0.25f, false},    {2, 0.25f, 0.5f, 0.25f, false},
      {0, 0.25f, 0.5f, 0.25f, true},     {-1, 0.25f, 0.5f, 0.25f, true},
      {nan, 0.25f, 0.5f, 0.25f, true},   {1, 0.5f, 1, 0.5f, false},
      {4, 0.125f, 0.25f, 0.125f, false},
  };
  for (const Case& c : cases) {
    log.Clear();
    converter->SetSpeed(c.value);
    const std::string what = "SetSpeed(" + std::to_string(c.value) + ")";
    EXPECT_FLOAT_EQ(converter->conversionInterval, c.interval) << what;
    EXPECT_FLOAT_EQ(converter->conversionTime, c.time) << what;
    EXPECT_FLOAT_EQ(converter->jumpDuration, c.jump) << what;
    EXPECT_FLOAT_EQ(converter->conversionTimeWait.seconds, c.time) << what;
    EXPECT_FLOAT_EQ(converter->jumpDurationWait.seconds, c.jump) << what;
    EXPECT_FLOAT_EQ(converter->conversionIntervalWait.seconds, c.interval) << what;
    EXPECT_EQ(log.Contains("refused"), c.refused) << what;
  }

  // The rebuilt waits drive the cycle: at speed 2 one log costs 1 s, after the 1 s start delay.
  converter->SetSpeed(2);
  // At 0.25 + 0.5 + 0.25 = 1 s per log the cuts are due at 1.75 s and 2.75 s, inside the 3 s
  // window.
  AddLogs(2);
  std::vector<double> cuts = CutTimes(3.0f);
  ASSERT_EQ(cuts.size(), 2u);
  EXPECT_NEAR(cuts[1] - cuts[0], 1.0, 1.5 * kFrame);
}

TEST_F(ConverterTest, SetCapacityTruncatesTowardZeroAndCountsQueuedLogs) {
  Build();
  converter->SetCapacity(60.9f);
  EXPECT_EQ(receive->maxItems, 60);
  converter->SetCapacity(60);
  for (int i = 0; i < 60; ++i) receive->TryAddItem(MakeLog());  // one placed, 59 queued
  EXPECT_EQ(receive->StackedItemCount(), 60);
  log.Clear();
  receive->TryAddItem(MakeLog());
  // The limit covers placed and queued logs together; counting placed ones alone would give 1 here
  // and let the 61st log in.
  EXPECT_EQ(receive->StackedItemCount(), 60);
  EXPECT_EQ(log.Count("Stack is full"), 1);
}

TEST_F(ConverterTest, FullPlankPileLeavesTheLogOnItsPileUntilThereIsRoom) {
  Build();
  give->maxItems = 1;
  give->TryAddItem(Spawn(plankDef));
  AddLogs(2);
  // Long enough for two cuts, due at 2.5 s and 4.5 s, if the full pile did not hold them back.
  Seconds(8);
  EXPECT_EQ(receive->StackedItemCount(), 2) << "no log leaves for a pile that cannot take it";
  EXPECT_EQ(SpawnedLogs(), 2);
  EXPECT_EQ(Cuts(), 0);
  EXPECT_FALSE(animator->GetBool("Run")) << "the conveyor stands while it waits";
  EXPECT_TRUE(converter->converting);

  // The worker takes the plank: the wait ends and one log is cut into the freed place.
  engine::Pool::Despawn(give->TakeLastItem()->gameObject());
  // Jump and slide take 1.5 s; the 1 s start delay is not repeated, since the run is still going.
  // The new plank fills the pile again, so the second log stays.
  Seconds(1.6f);
  EXPECT_EQ(Cuts(), 1);
  EXPECT_EQ(give->StackedItemCount(), 1);
  EXPECT_EQ(receive->StackedItemCount(), 1);
}

TEST_F(ConverterTest, PileFillingWhileALogSlidesHoldsItUncutAtTheSaw) {
  Build();
  give->maxItems = 1;
  AddLogs(1);
  // The slide runs from 1.5 s to 2.5 s, so at 1.7 s the log has already left its pile and can no
  // longer wait there for room.
  Seconds(1.7f);  // on the conveyor
  ASSERT_EQ(receive->StackedItemCount(), 0);
  give->TryAddItem(Spawn(plankDef));  // another source fills the pile
  Seconds(3);
  EXPECT_EQ(Cuts(), 0);
  EXPECT_EQ(SpawnedLogs(), 1) << "the log is kept, not returned to the pool";
  EXPECT_TRUE(log.Contains("holding the log at the saw"));

  engine::Pool::Despawn(give->TakeLastItem()->gameObject());
  // The log already lies at the saw, so the cut needs no further jump or slide.
  Frames(2);
  EXPECT_EQ(Cuts(), 1);
  EXPECT_EQ(SpawnedLogs(), 0);
  EXPECT_EQ(give->StackedItemCount(), 1);
}

TEST_F(ConverterTest, DisabledMidRunStartsAgainWhenEnabled) {
  Build();
  AddLogs(2);
  // The run is 0.2 s old: the first log is on its jump and the second still in the pile.
  Seconds(1.2f);
  converter->SetEnabled(false);
  EXPECT_FALSE(converter->converting);
  EXPECT_FALSE(animator->GetBool("Run"));
  converter->SetEnabled(true);
  Seconds(6);
  EXPECT_EQ(receive->StackedItemCount(), 0);
  // Just a lower bound: the test leaves open whether the log on the conveyor at the time of
  // disabling is cut, but the one in the pile has to be.
  EXPECT_GE(Cuts(), 1);
  EXPECT_FALSE(converter->converting);
}

TEST_F(ConverterTest, DestroyedConverterNoLongerListensToItsPile) {
  Build();
  world.Destroy(converter);
  // The frame lets the destruction take effect before a log arrives.
  Frames(1);
  AddLogs(1);  // would reach a freed converter if it still listened
  Seconds(3);
  EXPECT_EQ(receive->StackedItemCount(), 1);
  EXPECT_EQ(receive->OnItemAdded.Count(), 0);
}

}  // namespace
}  // namespace woodyard::production_test
