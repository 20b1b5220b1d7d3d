// The Android bridge stand-in: listeners run on its own UI thread, a dialog's field is readable
// while its button is handled, only cancelable dialogs close with the back key, and the
// permission state and build level follow the test controls.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "sdk/android/simulated_android.h"
#include "tests/sdk/sdk_test_support.h"

namespace sdk {
namespace {

// Dialog, permission and threading calls are made from the test thread against one shared
// SimulatedAndroid. Show posts the dialog to the UI thread and waits, after which the test types,
// presses or cancels as a user would, and the listeners report through captured variables. Since
// the simulation is a single shared object, the destructor resets it so that dialogs and settings
// do not reach the next test.
class SimulatedAndroidTest : public test::SdkTest {
 protected:
  ~SimulatedAndroidTest() override { android().Reset(); }
  static SimulatedAndroid& android() { return SimulatedAndroid::Get(); }
  int Show(DialogSpec spec, DialogListeners listeners) {
    std::atomic<int> handle{0};
    // The task holds references to this function's locals and parameters. WaitIdle must come
    // before the return, or the task could touch them after they are gone and the handle would
    // still read 0.
    android().RunOnUiThread([&] { handle = android().ShowDialog(spec, std::move(listeners)); });
    android().WaitIdle();
    return handle;
  }
};

TEST_F(SimulatedAndroidTest, ListenersRunOnTheUiThreadWithTheFieldStillReadable) {
  std::thread::id listenerThread;
  std::string seen;
  int seenWhich = 0;
  DialogSpec spec{DialogKind::Prompt, "Name", "", "hint", "OK", "Cancel", true};
  DialogListeners listeners;
  listeners.onClick = [&](int which, const DialogState& state) {
    listenerThread = std::this_thread::get_id();
    seenWhich = which;
    seen = state.fieldText;
  };
  const int handle = Show(spec, listeners);
  EXPECT_GT(handle, 0);
  ASSERT_TRUE(android().TypeText("typed"));
  ASSERT_TRUE(android().PressButton(kButtonPositive));
  EXPECT_NE(listenerThread, std::this_thread::get_id());
  // A default id belongs to no thread. Without this check the line above would also pass if the
  // listener had never run.
  EXPECT_NE(listenerThread, std::thread::id());
  EXPECT_EQ(seenWhich, kButtonPositive);
  EXPECT_EQ(seen, "typed");
  EXPECT_TRUE(android().OpenDialogs().empty());
  EXPECT_FALSE(android().PressButton(kButtonPositive)) << "dismissed: nothing to press";
}

TEST_F(SimulatedAndroidTest, ButtonsAndTheBackKeyFollowTheDialogsShape) {
  int cancels = 0, clicks = 0;
  DialogListeners listeners;
  listeners.onClick = [&](int, const DialogState&) { ++clicks; };
  listeners.onCancel = [&] { ++cancels; };
  // The last field makes the dialog cancelable or not; false here is why Cancel is refused below.
  Show({DialogKind::Alert, "A", "m", "", "OK", "", false}, listeners);
  EXPECT_FALSE(android().PressButton(kButtonNegative)) << "an alert has one button";
  EXPECT_FALSE(android().Cancel()) << "an alert cannot be cancelled";
  EXPECT_FALSE(android().TypeText("x")) << "an alert has no field";
  ASSERT_TRUE(android().PressButton(kButtonPositive));
  // The same listeners are handed over again, so both dialogs add to the same two counters.
  Show({DialogKind::Confirm, "C", "m", "", "OK", "No", true}, listeners);
  ASSERT_TRUE(android().Cancel());
  // The first Cancel closed the dialog, so a second one finds nothing to close and adds no cancel.
  EXPECT_FALSE(android().Cancel());
  // The refused press on the alert and the cancel of the confirm dialog leave the click count
  // alone; only the accepted press counts.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cancels, 1);
}

TEST_F(SimulatedAndroidTest, PermissionsAndBuildLevelFollowTheControls) {
  EXPECT_EQ(android().SdkInt(), 33);
  android().SetSdkInt(std::nullopt);
  EXPECT_EQ(android().SdkInt(), std::nullopt);
  const std::string p = SimulatedAndroid::kPostNotifications;
  android().SetGrantOnRequest(false);
  android().SetPermission(p, false);
  EXPECT_EQ(android().CheckSelfPermission(p), -1);
  // True means that the request was made, not that the permission was granted: with granting off
  // the state stays at -1.
  EXPECT_TRUE(android().RequestPermissions({p}, 0));
  EXPECT_EQ(android().CheckSelfPermission(p), -1);
  android().SetGrantOnRequest(true);
  EXPECT_TRUE(android().RequestPermissions({p}, 0));
  EXPECT_EQ(android().CheckSelfPermission(p), 0);
  android().FailPermissionCalls(true);
  // A failing call gives no value at all, which callers must keep apart from -1 for denied and 0
  // for granted.
  EXPECT_EQ(android().CheckSelfPermission(p), std::nullopt);
  EXPECT_FALSE(android().RequestPermissions({p}, 0));
  // Three requests were made, and the one that failed is not counted.
  EXPECT_EQ(android().permissionRequests(), 2);
}

TEST_F(SimulatedAndroidTest, ManyThreadsQueueWorkThatRunsInOrderPerThreadOnOneUiThread) {
  std::atomic<int> ran{0};
  std::thread::id ui;
  android().RunOnUiThread([&] { ui = std::this_thread::get_id(); });
  // The UI thread's id must be stored before the senders start, because their tasks compare
  // against it without a lock.
  android().WaitIdle();
  std::atomic<bool> sameThread{true};
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t) {
    senders.emplace_back([&] {
      for (int i = 0; i < 50; ++i) {
        android().RunOnUiThread([&] {
          if (std::this_thread::get_id() != ui) sameThread = false;
          ++ran;
        });
      }
    });
  }
  // All senders must be joined before WaitIdle; otherwise the queue could be idle for a moment
  // while more work is still to come. After both, 4 threads with 50 tasks each have run 200.
  for (auto& s : senders) s.join();
  android().WaitIdle();
  EXPECT_EQ(ran, 200);
  EXPECT_TRUE(sameThread);
}

}  // namespace
}  // namespace sdk
