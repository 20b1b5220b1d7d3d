// WhileAlive: the callback reaches its object while it lives and does nothing after, whichever
// way it names what to call; it is no bigger than the weak handle.
#include "engine/core/while_alive.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

class Counter : public Component {
 public:
  int calls = 0;
  int total = 0;
  void Bump() { ++calls; }
  void Add(int n) {
    ++calls;
    total += n;
  }
};

TEST(WhileAliveTest, CallsWhileTheObjectLivesAndNeverAfter) {
  struct Case {
    const char* what;
    std::function<std::function<void()>(Counter*)> make;
  };
  const Case cases[] = {
      {"member", [](Counter* c) { return std::function<void()>(WhileAlive<&Counter::Bump>(c)); }},
      {"lambda",
       [](Counter* c) {
         return std::function<void()>(WhileAlive(c, [](Counter& counter) { counter.Bump(); }));
       }},
      {"member with an argument",
       [](Counter* c) {
         std::function<void(int)> add = WhileAlive<&Counter::Add>(c);
         return std::function<void()>([add] { add(2); });
       }},
      {"through a handle",
       [](Counter* c) {
         return std::function<void()>(WhileAlive(Ref<Counter>(c), &Counter::Bump));
       }},
  };
  for (const Case& c : cases) {
    World world;
    Counter* counter = world.CreateObject("Counter")->AddComponent<Counter>();
    std::function<void()> call = c.make(counter);
    call();
    call();
    EXPECT_EQ(counter->calls, 2) << c.what;
    world.Destroy(counter);
    call();  // the component's memory lives until the frame ends: it must not be touched
    EXPECT_EQ(counter->calls, 2) << c.what;
    world.Step(1 / 60.f);
    call();  // and after the memory is gone
  }
}

TEST(WhileAliveTest, IsNoBiggerThanItsHandleSoStdFunctionKeepsItInline) {
  World world;
  Counter* counter = world.CreateObject("Counter")->AddComponent<Counter>();
  EXPECT_EQ(sizeof(WhileAlive<&Counter::Bump>(counter)), sizeof(Ref<Counter>));
  EXPECT_EQ(sizeof(WhileAlive(counter, [](Counter& c) { c.Bump(); })), sizeof(Ref<Counter>));
}

}  // namespace
}  // namespace engine
