// The connectivity watch and the notification-permission prompt over the Android stand-in.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/device/network.h"
#include "engine/storage/preferences.h"
#include "sdk/android/simulated_android.h"
#include "services/native/internet_check.h"
#include "services/native/native_popups.h"
#include "services/native/tova_notification_permission.h"
#include "tests/services/services_test_support.h"

namespace woodyard {
namespace {

using engine::Network;
using engine::NetworkReachability;
using sdk::SimulatedAndroid;

// The simulated Android and the network state are shared by the whole process, so the destructor
// puts both back; an offline setting left behind would reach the next test.
class InternetCheckTest : public test::ServicesTest {
 protected:
  static SimulatedAndroid& android() { return SimulatedAndroid::Get(); }
  ~InternetCheckTest() override {
    android().Reset();
    Network::SetReachability(NetworkReachability::ViaLocalArea);
  }
  InternetCheck* MakeCheck() {
    return world().CreateObject("Internet")->AddComponent<InternetCheck>();
  }
  // WaitIdle comes first because the dialog is opened on the UI thread and may not be up yet. The
  // frame after the press brings the answer to the main thread, where a live check looks at the
  // network again.
  void PressTryAgain() {
    android().WaitIdle();
    ASSERT_TRUE(android().PressButton(sdk::kButtonPositive));
    Frames(1);
  }
  size_t OpenAlerts() {
    android().WaitIdle();
    return android().OpenDialogs().size();
  }
};

TEST_F(InternetCheckTest, OnlineItPollsEachFrameAndOfflineShowsOneAlertUntilTryAgain) {
  Network::SetReachability(NetworkReachability::ViaCarrier);
  InternetCheck* check = MakeCheck();
  Frames(30);
  EXPECT_EQ(OpenAlerts(), 0u);
  EXPECT_FALSE(log_.Contains("No internet connection"));

  Network::SetReachability(NetworkReachability::NotReachable);
  Frames(1);
  EXPECT_EQ(log_.Count("No internet connection"), 1);
  ASSERT_EQ(OpenAlerts(), 1u);
  const auto dialog = android().OpenDialogs()[0];
  EXPECT_EQ(dialog.spec.title, "No Internet Connection");
  EXPECT_EQ(dialog.spec.message, "Check Your Internet Connection And Try Again.");
  EXPECT_EQ(dialog.spec.positiveText, "Try Again");
  EXPECT_FALSE(dialog.spec.cancelable);
  // Still offline for 60 frames: a check that went on polling each frame would log 60 more lines,
  // so the count staying at 1 shows the pause.
  Frames(60);  // no checks while the alert is up
  EXPECT_EQ(log_.Count("No internet connection"), 1);
  EXPECT_TRUE(check->isWaitingForAlert());

  PressTryAgain();  // still offline: a new alert
  EXPECT_EQ(log_.Count("No internet connection"), 2);
  EXPECT_EQ(OpenAlerts(), 1u);

  // The network must be back before the press, because the answer itself triggers the next check.
  Network::SetReachability(NetworkReachability::ViaLocalArea);
  PressTryAgain();  // back online: polling again
  EXPECT_EQ(OpenAlerts(), 0u);
  EXPECT_FALSE(check->isWaitingForAlert());
  // A third line can only come from a fresh poll: had the waiting state stuck, the count would
  // stay at 2.
  Network::SetReachability(NetworkReachability::NotReachable);
  Frames(1);
  EXPECT_EQ(log_.Count("No internet connection"), 3);
}

TEST_F(InternetCheckTest, OfflineAtStartLogsOnceAndADestroyedCheckIgnoresItsAlert) {
  Network::SetReachability(NetworkReachability::NotReachable);
  InternetCheck* check = MakeCheck();
  Frames(5);
  EXPECT_EQ(log_.Count("No internet connection"), 1);
  EXPECT_EQ(NativePopups::pendingCount(), 1u);

  engine::Destroy(&check->gameObject());
  Frames(1);
  EXPECT_EQ(NativePopups::pendingCount(), 0u) << "its pending alert is cancelled";
  PressTryAgain();  // the dialog is still on screen; its answer finds nothing
  Frames(5);
  // The network is still down, so a callback that outlived its check would have logged a second
  // line here.
  EXPECT_EQ(log_.Count("No internet connection"), 1);
}

class NotificationPermissionTest : public InternetCheckTest {
 protected:
  // Stands for one app start: the component does its work in the first frame and is gone after the
  // second. The count lives in the preferences, so it carries over to the next call.
  void StartOnce() {
    engine::GameObject* o = world().CreateObject("Permission");
    o->AddComponent<Tova_NotificationPermission>();
    Frames(1);
    engine::Destroy(o);
    Frames(1);
  }
};

TEST_F(NotificationPermissionTest, AsksAtCountsZeroFiveTenOnAndroid13) {
  android().SetPermission(SimulatedAndroid::kPostNotifications, false);
  android().SetGrantOnRequest(false);
  // Running totals, indexed by the count before each start. Counts 0, 5 and 10 ask, so the total
  // steps to 1 at index 0, to 2 at index 5 and to 3 at index 10.
  const int expectedRequests[] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3};
  for (int start = 0; start < 11; ++start) {
    StartOnce();
    EXPECT_EQ(Tova_NotificationPermission::PremissionCount(), start + 1);
    EXPECT_EQ(android().permissionRequests(), expectedRequests[start]) << "start " << start + 1;
  }
  EXPECT_TRUE(AdConstants::IsAdWasShowing);
  EXPECT_EQ(CountCalls("android.requestPermissions"), 3);
}

TEST_F(NotificationPermissionTest, GrantedOldAndroidAndFailingCalls) {
  struct Case {
    const char* name;
    std::optional<int> sdkInt;
    bool granted;
    bool fail;
    int countAfter;
    int requests;
    bool adWasShowing;
    const char* log;
  } cases[] = {
      {"granted", 33, true, false, 1, 0, false, nullptr},
      {"android 12L", 32, false, false, 7, 0, false, nullptr},
      {"android 12", 31, false, false, 7, 0, false, nullptr},
      {"unreadable level", std::nullopt, false, false, 7, 0, false,
       "the Android build level cannot be read"},
      {"calls fail", 33, false, true, 1, 0, false, "checkSelfPermission failed"},
  };
  for (const Case& c : cases) {
    // The expected count also picks the seed. Rows expecting 1 begin at 0 and show the start was
    // counted; rows expecting 7 begin at 7 and show that below level 33, or with no readable
    // level, the count is left alone, where a counted start would give 8.
    engine::Preferences::SetInt("PremissionCount", c.countAfter == 7 ? 7 : 0);
    AdConstants::IsAdWasShowing = false;
    android().Reset();
    android().SetSdkInt(c.sdkInt);
    android().SetPermission(SimulatedAndroid::kPostNotifications, c.granted);
    android().FailPermissionCalls(c.fail);
    log_.Clear();
    StartOnce();
    EXPECT_EQ(Tova_NotificationPermission::PremissionCount(), c.countAfter) << c.name;
    EXPECT_EQ(android().permissionRequests(), c.requests) << c.name;
    EXPECT_EQ(AdConstants::IsAdWasShowing, c.adWasShowing) << c.name;
    if (c.log) {
      EXPECT_TRUE(log_.Contains(c.log)) << c.name;
    }
  }
}

// The request itself failing: the flag set just before it does not stay set.
class FailingRequest final : public sdk::AndroidBridge {
 public:
  void RunOnUiThread(std::function<void()> work) override { work(); }
  int ShowDialog(const sdk::DialogSpec&, sdk::DialogListeners) override { return 1; }
  void ShowToast(const std::string&, bool) override {}
  // Level 34 and a denied permission (-1) get the start as far as the request, which then reports
  // failure.
  std::optional<int> SdkInt() override { return 34; }
  std::optional<int> CheckSelfPermission(const std::string&) override { return -1; }
  bool RequestPermissions(const std::vector<std::string>&, int) override { return false; }
};

TEST_F(NotificationPermissionTest, AFailedRequestDoesNotLeaveTheAdFlagSet) {
  FailingRequest bridge;
  sdk::InstallAndroid(&bridge);
  AdConstants::IsAdWasShowing = false;
  StartOnce();
  // The bridge is a local object, so it must be uninstalled before the test returns and destroys
  // it.
  sdk::InstallAndroid(nullptr);
  EXPECT_FALSE(AdConstants::IsAdWasShowing);
  EXPECT_EQ(Tova_NotificationPermission::PremissionCount(), 1);
  EXPECT_TRUE(log_.Contains("requestPermissions failed"));
}

}  // namespace
}  // namespace woodyard
