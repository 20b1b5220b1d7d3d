// Routines: first step runs at once; waits on game time, real time, frames and conditions; stops.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Starts coroutines on a component and steps a World at 60 frames a second to see when they go on.
// StartRoutine runs the body up to its first unmet wait; later steps run inside World::Step, and
// the numbers added to steps show how far a body got. The routine lambdas take what they need as
// parameters, not captures, since a coroutine frame keeps its parameters but not the closure it
// was called on.
class Host : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1 / 60.f);
  }
  // Must stay above host, whose initialiser uses it: members are initialised in the order they are
  // declared.
  World world;
  Host* host = world.CreateObject("host")->AddComponent<Host>();
  std::vector<int> steps;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenWaitsGameSeconds) {
  auto r = [](std::vector<int>& out) -> Routine {
    out.push_back(1);
    co_await WaitSeconds(0.5f);
    out.push_back(2);
  };
  RoutineHandle h = host->StartRoutine(r(steps));
  EXPECT_EQ(steps, std::vector<int>{1});
  EXPECT_TRUE(host->IsRoutineRunning(h));
  // Half a second is 30 frames of 1/60 s, so 29 leave the routine waiting and the next one resumes
  // it.
  Frames(29);
  EXPECT_EQ(steps.size(), 1u);
  Frames(1);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  EXPECT_FALSE(host->IsRoutineRunning(h));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsNotRealOnes) {
  auto game = [](std::vector<int>& out) -> Routine {
    co_await WaitSeconds(0.1f);
    out.push_back(1);
  };
  auto real = [](std::vector<int>& out) -> Routine {
    co_await WaitRealSeconds(0.1f);
    out.push_back(2);
  };
  Time::SetTimeScale(0);
  host->StartRoutine(game(steps));
  host->StartRoutine(real(steps));
  // 12 frames are 0.2 s of real time, past the 0.1 s wait, while game time has not moved at all.
  Frames(12);
  EXPECT_EQ(steps, std::vector<int>{2});
  Time::SetTimeScale(1);
  // 0.1 s takes six frames; the seventh leaves room for rounding in the summed deltas.
  Frames(7);
  EXPECT_EQ(steps, (std::vector<int>{2, 1}));
}

TEST_F(RoutineTest, WaitUntilGoesOnAtOnceWhenTrueElseChecksEachFrame) {
  bool flag = true;
  auto r = [](bool& f, std::vector<int>& out) -> Routine {
    co_await WaitUntil([&] { return f; });
    out.push_back(1);
    // The first wait found the flag true and passed within StartRoutine. Clearing it here makes
    // the second wait suspend until the test sets it again.
    f = false;
    co_await WaitUntil([&] { return f; });
    out.push_back(2);
  };
  host->StartRoutine(r(flag, steps));
  EXPECT_EQ(steps, std::vector<int>{1});
  Frames(3);
  EXPECT_EQ(steps.size(), 1u);
  flag = true;
  Frames(1);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, StopByHandleFromOutsideAndFromInside) {
  RoutineHandle self;
  auto loop = [](std::vector<int>& out) -> Routine {
    for (;;) {
      out.push_back(1);
      co_await NextFrame();
    }
  };
  RoutineHandle h = host->StartRoutine(loop(steps));
  Frames(2);
  host->StopRoutine(h);
  Frames(2);
  // One step at the start and one in each of the two frames make three; the frames after the stop
  // add none.
  EXPECT_EQ(steps.size(), 3u);

  steps.clear();
  auto stopsItself = [](Host* owner, RoutineHandle* handle, std::vector<int>& out) -> Routine {
    // The handle is filled in only when StartRoutine returns, so the body has to wait a frame
    // before it can read it.
    co_await NextFrame();
    out.push_back(1);
    // A coroutine may not be destroyed while its body is running, so the stop takes effect at the
    // next co_await.
    owner->StopRoutine(*handle);
    co_await NextFrame();
    out.push_back(2);  // never reached
  };
  self = host->StartRoutine(stopsItself(host, &self, steps));
  Frames(3);
  EXPECT_EQ(steps, std::vector<int>{1});
  EXPECT_FALSE(host->IsRoutineRunning(self));
}

TEST_F(RoutineTest, OwnerDisabledOrDestroyedStopsItsRoutines) {
  auto loop = [](std::vector<int>& out) -> Routine {
    for (;;) {
      co_await NextFrame();
      out.push_back(1);
    }
  };
  host->StartRoutine(loop(steps));
  Frames(1);
  host->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(steps.size(), 1u);
  host->SetEnabled(true);
  // This loop waits before it pushes, so starting it adds nothing, and the size stays 1 only if
  // Destroy stops it before its next step.
  host->StartRoutine(loop(steps));
  world.Destroy(&host->gameObject());
  Frames(2);
  EXPECT_EQ(steps.size(), 1u);
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnInactiveOwnerIsRefused) {
  host->gameObject().SetActive(false);
  auto r = [](std::vector<int>& out) -> Routine {
    out.push_back(1);
    co_return;
  };
  // The handle tests false and not even the first step has run.
  EXPECT_FALSE(host->StartRoutine(r(steps)));
  EXPECT_TRUE(steps.empty());
}

}  // namespace
}  // namespace engine
