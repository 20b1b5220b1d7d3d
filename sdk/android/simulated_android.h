// SimulatedAndroid: the Android bridge without a phone. A real std::thread of its own stands for
// the Android UI thread: RunOnUiThread queues work there, dialogs are built and answered there, and
// their listeners run there, so whatever they touch must be handed to the main thread.
//
// Settings (assets/sdk/android.json, every key optional): "sdkInt" (the build level, default 33),
// "notificationsGranted" (default false), "grantOnRequest" (a permission request is answered
// "allow", default false).
//
// Test controls (any thread; they act on the UI thread and return once it has done so):
// PressButton / Cancel / TypeText on the newest open dialog, SetSdkInt, SetPermission,
// FailPermissionCalls. OpenDialogs and Toasts are snapshots for tests and the desktop client.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "sdk/android/android_sdk.h"

namespace sdk {

class SimulatedAndroid final : public AndroidBridge {
 public:
  static constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";

  struct OpenDialog {
    int handle = 0;
    DialogSpec spec;
    std::string fieldText;
  };
  struct Toast {
    std::string message;
    bool longDuration = false;
  };

  static SimulatedAndroid& Get();
  ~SimulatedAndroid() override;

  void RunOnUiThread(std::function<void()> work) override;
  int ShowDialog(const DialogSpec& spec, DialogListeners listeners) override;
  void ShowToast(const std::string& message, bool longDuration) override;
  std::optional<int> SdkInt() override;
  std::optional<int> CheckSelfPermission(const std::string& permission) override;
  bool RequestPermissions(const std::vector<std::string>& permissions, int requestCode) override;

  // ---- test controls ----
  // Waits until the UI thread has run everything queued so far.
  void WaitIdle();
  // Presses a button of the dialog `handle` (0: the newest open one); false when there is no such
  // dialog or it has no such button. The listener runs, then the dialog is dismissed.
  bool PressButton(int which, int handle = 0);
  // The back key or a touch outside: closes a cancelable dialog; false when none is open or the
  // dialog is not cancelable.
  bool Cancel(int handle = 0);
  // Types into the newest open prompt's field (replacing its text); false when none is open.
  bool TypeText(const std::string& text, int handle = 0);
  std::vector<OpenDialog> OpenDialogs();
  std::vector<Toast> Toasts();
  // nullopt: reading the build level fails.
  void SetSdkInt(std::optional<int> level);
  void SetPermission(const std::string& permission, bool granted);
  void SetGrantOnRequest(bool grant);
  void FailPermissionCalls(bool fail);
  int permissionRequests();
  // Ends the UI thread (its queue run first) and goes back to the settings file.
  void Reset();

 private:
  struct Dialog {
    OpenDialog view;
    DialogListeners listeners;
  };
  SimulatedAndroid();
  void UiLoop();
  void StopUiThread();
  // Runs `work` on the UI thread and waits for it.
  void RunAndWait(std::function<void()> work);
  Dialog* Find(int handle);  // UI thread, under mutex_

  std::mutex queueMutex_;
  std::condition_variable queueSignal_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  bool busy_ = false;
  std::thread uiThread_;

  std::mutex mutex_;  // everything below
  std::map<int, Dialog> dialogs_;
  int nextHandle_ = 1;
  std::vector<Toast> toasts_;
  std::optional<int> sdkInt_ = 33;
  std::map<std::string, bool> granted_;
  bool grantOnRequest_ = false;
  bool failPermissionCalls_ = false;
  int permissionRequests_ = 0;
};

}  // namespace sdk
