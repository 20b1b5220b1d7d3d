// Shared fixture of the SDK stand-in tests: a fresh process (the simulations back at their
// settings) and the main-thread queue drained as frames would.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/process_reset.h"
#include "engine/ui/ad_overlay.h"
#include "sdk/core/sim_support.h"

namespace sdk::test {

class SdkTest : public ::testing::Test {
 protected:
  SdkTest() {
    engine::Logger::SetConsoleEnabled(false);
    engine::ProcessReset::RunAll();
    engine::MainThreadQueue::Drain();
  }
  ~SdkTest() override {
    JoinForeign();
    engine::MainThreadQueue::Drain();
    engine::ProcessReset::RunAll();
  }
  static void Drains(int n) {
    for (int i = 0; i < n; ++i) engine::MainThreadQueue::Drain();
  }
};

}  // namespace sdk::test
