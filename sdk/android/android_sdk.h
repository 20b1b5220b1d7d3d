// AndroidBridge: what the app reaches of Android through the Java bridge: work run on the Android
// UI thread, dialogs with buttons (built there), toasts, the build level and the runtime
// permissions. The simulated bridge (simulated_android.h) runs a real thread of its own as the UI
// thread, so a button's listener runs off the main thread exactly as on a phone.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// Android's button indices in a dialog's click listener.
constexpr int kButtonPositive = -1;
constexpr int kButtonNegative = -2;

enum class DialogKind { Alert, Confirm, Prompt };

struct DialogSpec {
  DialogKind kind = DialogKind::Alert;
  std::string title;
  std::string message;  // empty for a prompt
  std::string hint;     // the prompt's text field
  std::string positiveText;
  std::string negativeText;  // empty: no negative button
  bool cancelable = false;   // back key and touches outside close it
};

// What a listener sees of the dialog when its button is handled (UI thread).
struct DialogState {
  int handle = 0;
  std::string fieldText;  // the prompt's text field as typed so far
};

struct DialogListeners {
  // A button: `which` is kButtonPositive or kButtonNegative. The dialog is dismissed after it.
  std::function<void(int which, const DialogState& state)> onClick;
  // Closed without a button (back key, outside touch); only for cancelable dialogs.
  std::function<void()> onCancel;
};

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;

  // Any thread: runs `work` on the Android UI thread, in order.
  virtual void RunOnUiThread(std::function<void()> work) = 0;
  // UI thread only: builds and shows a dialog; returns its handle.
  virtual int ShowDialog(const DialogSpec& spec, DialogListeners listeners) = 0;
  // UI thread only.
  virtual void ShowToast(const std::string& message, bool longDuration) = 0;

  // "android.os.Build$VERSION".SDK_INT; nullopt when it cannot be read.
  virtual std::optional<int> SdkInt() = 0;
  // "checkSelfPermission": 0 when granted, -1 when denied; nullopt when the call failed.
  virtual std::optional<int> CheckSelfPermission(const std::string& permission) = 0;
  // "requestPermissions"; false when the call failed. The answer is not reported.
  virtual bool RequestPermissions(const std::vector<std::string>& permissions, int requestCode) = 0;
};

// The process's bridge (the simulation unless a test installed another).
AndroidBridge& Android();
void InstallAndroid(AndroidBridge* bridge);  // null: back to the simulation

}  // namespace sdk
