// Events: removal and addition during dispatch; owner-keyed removal; wired events.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/event.h"

namespace engine {
namespace {

// Each test builds its own event, invokes it and reads the effects its listeners left in captured
// locals.
TEST(EventTest, RemovingDuringDispatchSkipsRemovedAndAddedWaitForNextInvoke) {
  Event<int> e;
  std::vector<int> seen;
  // Captured by reference, as the id exists only once the second listener has been added.
  ListenerId second = 0;
  e.Add([&](int v) {
    seen.push_back(v * 10 + 1);
    e.Remove(second);
    e.Add([&](int x) { seen.push_back(x * 10 + 3); });
  });
  second = e.Add([&](int v) { seen.push_back(v * 10 + 2); });
  e.Invoke(1);
  EXPECT_EQ(seen, std::vector<int>{11});
  // The added listener first runs here, giving 23; this call adds another, so a third would run
  // two of them.
  seen.clear();
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{21, 23}));
}

TEST(EventTest, RemoveOwnerDropsOnlyThatOwnersListeners) {
  Event<> e;
  int a = 0;
  int b = 0;
  int ownerA = 0;
  int ownerB = 0;
  e.Add([&] { ++a; }, &ownerA);
  e.Add([&] { ++a; }, &ownerA);
  e.Add([&] { ++b; }, &ownerB);
  e.RemoveOwner(&ownerA);
  e.Invoke();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_TRUE(e.HasOwner(&ownerB));
}

TEST(EventTest, WiredEventRunsBindingsThenListeners) {
  WiredEvent<> e;
  std::vector<int> order;
  // Added before the binding, so the order of adding cannot explain the result.
  e.AddListener([&] { order.push_back(2); });
  e.AddBinding([&] { order.push_back(1); });
  e.Invoke();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace engine
