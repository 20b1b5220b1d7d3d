// FifoQueue: first in, first out through pushes and pops that interleave, as a stacker's queue of
// items to place is used, with what a popped slot held let go at once.
#include "engine/core/fifo_queue.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

std::vector<int> Contents(const FifoQueue<int>& q) {
  return std::vector<int>(q.begin(), q.end());
}

TEST(FifoQueue, KeepsOrderThroughInterleavedPushesAndPops) {
  FifoQueue<int> q;
  EXPECT_TRUE(q.empty());
  int next = 0;
  int expected = 0;
  // Rounds of three in, two out: the popped slots are reused when the storage is full.
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < 3; ++i) q.emplace_back(next++);
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(q.front(), expected++);
      q.pop_front();
    }
  }
  EXPECT_EQ(q.size(), 50u);
  std::vector<int> rest;
  for (int v = expected; v < next; ++v) rest.push_back(v);
  EXPECT_EQ(Contents(q), rest);
  while (!q.empty()) {
    EXPECT_EQ(q.front(), expected++);
    q.pop_front();
  }
  EXPECT_EQ(expected, next);
  q.push_back(7);
  EXPECT_EQ(Contents(q), std::vector<int>{7});
}

TEST(FifoQueue, PopLetsGoOfTheItemAtOnce) {
  FifoQueue<std::shared_ptr<int>> q;
  auto first = std::make_shared<int>(1);
  q.push_back(first);
  q.push_back(std::make_shared<int>(2));
  EXPECT_EQ(first.use_count(), 2);
  q.pop_front();
  EXPECT_EQ(first.use_count(), 1);
  EXPECT_EQ(*q.front(), 2);
  q.clear();
  EXPECT_TRUE(q.empty());
}

}  // namespace
}  // namespace engine
