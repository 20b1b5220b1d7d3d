// Main-thread queue: work posted from other threads runs on the draining thread, in post order.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Posts callbacks to a static queue and steps a World to run them, checking their count, order and
// thread. The callbacks refer to a test's locals, so each test must step until its own posts have
// run.
TEST(MainThreadQueueTest, PostsFromOtherThreadsRunInTheNextFrameOnTheMainThread) {
  World world;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> order;
  std::atomic<int> offMain{0};
  std::thread poster([&] {
    for (int i = 0; i < 100; ++i) {
      MainThreadQueue::Post([&, i] {
        if (std::this_thread::get_id() != mainThread) ++offMain;
        order.push_back(i);
      });
    }
  });
  // After the join all 100 posts are queued, so a single step must run them all.
  poster.join();
  EXPECT_TRUE(order.empty()) << "nothing runs before the frame drains the queue";
  world.Step(1 / 60.f);
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  EXPECT_EQ(offMain.load(), 0);
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsAndAThrowIsContained) {
  World world;
  int ran = 0;
  MainThreadQueue::Post([&] {
    ++ran;
    MainThreadQueue::Post([&] { ++ran; });
  });
  MainThreadQueue::Post([] { throw std::runtime_error("boom"); });
  MainThreadQueue::Post([&] { ++ran; });
  world.Step(1 / 60.f);
  // The outer post and the one after the throw make 2; the nested one waits for the second step.
  EXPECT_EQ(ran, 2);
  world.Step(1 / 60.f);
  EXPECT_EQ(ran, 3);
}

}  // namespace
}  // namespace engine
