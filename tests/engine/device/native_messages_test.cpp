// NativeMessages: posted from any thread, delivered on the main thread in the next frame to the
// active object of that name.
#include "engine/device/native_messages.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Sends named messages to components on World objects and checks who receives them, on which
// thread and in which frame. A receiver registers one handler per method name and appends each
// delivery to its own list, which the tests read after stepping the world. Send only queues;
// delivery and the log lines for dropped messages come with the next Step. Handlers and queued
// work are shared by the whole process, so the fixture clears both.
class Receiver : public Component {
 public:
  struct Got {
    std::string method;
    std::string message;
    std::thread::id thread;
  };
  void Listen(const std::string& method) {
    // The method name is captured by value because the handler runs long after this call has
    // returned.
    NativeMessages::Register(*this, method, [this, method](const std::string& message) {
      got.push_back({method, message, std::this_thread::get_id()});
    });
  }
  std::vector<Got> got;
};

class NativeMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Work queued by an earlier test must not run in this test's first frame.
    MainThreadQueue::Drain();
    NativeMessages::Reset();
  }
  void TearDown() override { NativeMessages::Reset(); }

  Receiver* MakeReceiver(const char* name) {
    return world_.CreateObject(name)->AddComponent<Receiver>();
  }
  void Step() { world_.Step(1.0f / 60); }

  World world_;
};

TEST_F(NativeMessagesTest, MessageFromAThreadArrivesOnTheMainThreadNextFrame) {
  Receiver* r = MakeReceiver("NativeBridge");
  r->Listen("OnPermissionResult");
  std::thread sender([] { NativeMessages::Send("NativeBridge", "OnPermissionResult", "granted"); });
  // Joining first means the message is surely queued, so the empty list below proves deferral and
  // not a slow thread.
  sender.join();
  EXPECT_TRUE(r->got.empty()) << "nothing runs on the sender's thread";

  Step();
  ASSERT_EQ(r->got.size(), 1u);
  EXPECT_EQ(r->got[0].message, "granted");
  EXPECT_EQ(r->got[0].thread, std::this_thread::get_id());
}

TEST_F(NativeMessagesTest, OnlyTheNamedObjectsHandlersForThatMethodGetIt) {
  Receiver* target = MakeReceiver("Bridge");
  target->Listen("OnA");
  target->Listen("OnB");
  Receiver* second = target->gameObject().AddComponent<Receiver>();
  second->Listen("OnA");
  Receiver* other = MakeReceiver("Other");
  other->Listen("OnA");

  NativeMessages::Send("Bridge", "OnA", "1");
  NativeMessages::Send("Bridge", "OnB", "2");
  Step();
  ASSERT_EQ(target->got.size(), 2u);
  EXPECT_EQ(target->got[0].method, "OnA");
  EXPECT_EQ(target->got[1].message, "2");
  ASSERT_EQ(second->got.size(), 1u) << "every component on the object that listens";
  EXPECT_TRUE(other->got.empty());

  // This removes one component's handler for one method; the second component on the same object
  // keeps its own.
  NativeMessages::Unregister(*target, "OnA");
  NativeMessages::Send("Bridge", "OnA", "3");
  Step();
  EXPECT_EQ(target->got.size(), 2u);
  EXPECT_EQ(second->got.size(), 2u);
}

TEST_F(NativeMessagesTest, DroppedWithALineWhenNoActiveObjectOrNoReceiver) {
  Receiver* r = MakeReceiver("Bridge");
  r->Listen("OnA");
  LogCapture capture;

  NativeMessages::Send("Nobody", "OnA", "x");
  Step();
  EXPECT_TRUE(capture.Contains("Native message Nobody.OnA dropped: no active object named"));

  NativeMessages::Send("Bridge", "OnZ", "x");
  Step();
  EXPECT_TRUE(capture.Contains("'Bridge' has no receiver for OnZ"));

  r->gameObject().SetActive(false);
  NativeMessages::Send("Bridge", "OnA", "x");
  Step();
  // The first drop named 'Nobody', so only the send to the inactive object can match.
  EXPECT_EQ(capture.Count("no active object named 'Bridge'"), 1);
  EXPECT_TRUE(r->got.empty());

  // A destroyed receiver's handlers go with it, at once.
  r->gameObject().SetActive(true);
  Receiver* doomed = r->gameObject().AddComponent<Receiver>();
  doomed->Listen("OnA");
  world_.Destroy(doomed);
  NativeMessages::Send("Bridge", "OnA", "y");
  Step();
  // Only "y" arrives: the "x" sent while inactive was dropped and not kept for later, and the
  // handler survived the inactive spell without a new Listen.
  ASSERT_EQ(r->got.size(), 1u);
  EXPECT_EQ(NativeMessages::handlerCount(), 1);
}

}  // namespace
}  // namespace engine
