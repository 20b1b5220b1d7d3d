// ProcessReset: the callbacks a scenario's `restart` runs to give static state a fresh start.
#include "engine/core/process_reset.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Adds callbacks to the static ProcessReset list, runs them with RunAll and checks their order,
// what a throwing one does to the rest, and registration during a run. The list outlives a test,
// so each test unregisters the ids it was given; its lambdas capture locals by reference, and a
// later RunAll would otherwise call into dead variables.
TEST(ProcessResetTest, RunsInRegistrationOrderAndStopsAfterUnregister) {
  std::vector<std::string> ran;
  int a = ProcessReset::Register("a", [&] { ran.push_back("a"); });
  int b = ProcessReset::Register("b", [&] { ran.push_back("b"); });
  ProcessReset::RunAll();
  ProcessReset::Unregister(a);
  ProcessReset::RunAll();
  ProcessReset::Unregister(b);
  ProcessReset::RunAll();
  // The three runs give a and b, then b alone, then nothing.
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "b"}));
}

TEST(ProcessResetTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
  LogCapture capture;
  bool laterRan = false;
  int bad = ProcessReset::Register("Broken", [] { throw std::runtime_error("boom"); });
  int good = ProcessReset::Register("Good", [&] { laterRan = true; });
  ProcessReset::RunAll();
  ProcessReset::Unregister(bad);
  ProcessReset::Unregister(good);
  EXPECT_TRUE(laterRan);
  EXPECT_TRUE(capture.Contains("Process reset 'Broken' failed: boom"));
}

TEST(ProcessResetTest, ACallbackMayRegisterAnotherWhichRunsFromTheNextReset) {
  int inner = 0;
  int innerRuns = 0;
  int outer = ProcessReset::Register("outer", [&] {
    // The guard stops the second run from registering another inner.
    if (inner == 0) inner = ProcessReset::Register("inner", [&] { ++innerRuns; });
  });
  ProcessReset::RunAll();
  EXPECT_EQ(innerRuns, 0);
  ProcessReset::RunAll();
  EXPECT_EQ(innerRuns, 1);
  ProcessReset::Unregister(outer);
  ProcessReset::Unregister(inner);
}

}  // namespace
}  // namespace engine
