// The simulated Android bridge and its UI thread.
#include "sdk/android/simulated_android.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "sdk/core/sim_support.h"

namespace sdk {
namespace {

// Stands in for the Android bridge with one lazily started thread that plays the UI thread. Work
// goes through queue_ and UiLoop runs it in order; the button, back-key and typing controls use
// the same queue and block until it is idle. Dialogs, toasts and permission state sit behind
// mutex_, the queue and thread behind queueMutex_. Listeners are copied out under mutex_ and
// called with it released. Reset stops the thread before it clears state and rereads the settings.
AndroidBridge* g_installed = nullptr;

const int kReset =
    engine::ProcessReset::Register("SimulatedAndroid", [] { SimulatedAndroid::Get().Reset(); });

const char* KindName(DialogKind kind) {
  switch (kind) {
    case DialogKind::Alert:
      return "Alert";
    case DialogKind::Confirm:
      return "Confirm";
    case DialogKind::Prompt:
      return "Prompt";
  }
  return "?";
}

}  // namespace

AndroidBridge& Android() {
  return g_installed ? *g_installed : SimulatedAndroid::Get();
}

void InstallAndroid(AndroidBridge* bridge) {
  // Not owned: the caller keeps the bridge alive until it installs another or null.
  g_installed = bridge;
}

SimulatedAndroid& SimulatedAndroid::Get() {
  static SimulatedAndroid sim;
  return sim;
}

SimulatedAndroid::SimulatedAndroid() {
  (void)kReset;
  Reset();
}

SimulatedAndroid::~SimulatedAndroid() {
  // The thread must be joined first, since destroying a joinable std::thread ends the process.
  StopUiThread();
}

void SimulatedAndroid::UiLoop() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock lock(queueMutex_);
      // Queued work wins over stopping: with stopping_ set and two items left, both still run and
      // the loop ends on the next pass.
      queueSignal_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and everything queued has run
      work = std::move(queue_.front());
      queue_.pop_front();
      // Set under the same lock as the pop; otherwise WaitIdle could find the queue empty while
      // the last item is still to run.
      busy_ = true;
    }
    try {
      work();
    } catch (const std::exception& e) {
      engine::LogError(std::string("Android UI thread: ") + e.what());
    }
    {
      std::lock_guard lock(queueMutex_);
      busy_ = false;
    }
    queueSignal_.notify_all();
  }
}

// Starts the thread on first use, and again after StopUiThread has taken it away. Called on the UI
// thread, it queues the work rather than running it inline, so the current item finishes first.
void SimulatedAndroid::RunOnUiThread(std::function<void()> work) {
  {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(work));
    if (!uiThread_.joinable()) {
      stopping_ = false;
      uiThread_ = std::thread([this] { UiLoop(); });
    }
  }
  queueSignal_.notify_all();
}

void SimulatedAndroid::WaitIdle() {
  std::unique_lock lock(queueMutex_);
  // On the UI thread the wait would never end, because busy_ stays true for the very item that is
  // waiting.
  if (!uiThread_.joinable() || uiThread_.get_id() == std::this_thread::get_id()) return;
  queueSignal_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void SimulatedAndroid::RunAndWait(std::function<void()> work) {
  RunOnUiThread(std::move(work));
  WaitIdle();
}

void SimulatedAndroid::StopUiThread() {
  std::thread thread;
  {
    std::lock_guard lock(queueMutex_);
    stopping_ = true;
    // Swapped out under the lock but joined outside it: UiLoop needs queueMutex_ to drain the
    // queue and leave.
    thread.swap(uiThread_);
  }
  queueSignal_.notify_all();
  if (thread.joinable()) thread.join();
  std::lock_guard lock(queueMutex_);
  stopping_ = false;
}

int SimulatedAndroid::ShowDialog(const DialogSpec& spec, DialogListeners listeners) {
  int handle = 0;
  {
    std::lock_guard lock(mutex_);
    // Handles count up from 1, so 0 stays free to mean the newest dialog, and the largest key in
    // dialogs_ is the latest.
    handle = nextHandle_++;
    dialogs_[handle] = Dialog{{handle, spec, {}}, std::move(listeners)};
  }
  RecordCall("android", std::string("Show") + KindName(spec.kind), spec.title);
  return handle;
}

void SimulatedAndroid::ShowToast(const std::string& message, bool longDuration) {
  {
    std::lock_guard lock(mutex_);
    toasts_.push_back({message, longDuration});
  }
  RecordCall("android", "ShowToast", message, {{"long", longDuration}});
}

std::optional<int> SimulatedAndroid::SdkInt() {
  std::lock_guard lock(mutex_);
  return sdkInt_;
}

std::optional<int> SimulatedAndroid::CheckSelfPermission(const std::string& permission) {
  RecordCall("android", "checkSelfPermission", permission);
  std::lock_guard lock(mutex_);
  if (failPermissionCalls_) return std::nullopt;
  auto it = granted_.find(permission);
  return it != granted_.end() && it->second ? 0 : -1;
}

bool SimulatedAndroid::RequestPermissions(const std::vector<std::string>& permissions,
                                          int requestCode) {
  RecordCall("android", "requestPermissions", permissions, {{"requestCode", requestCode}});
  std::lock_guard lock(mutex_);
  // A failing call is recorded but neither counted nor granted.
  if (failPermissionCalls_) return false;
  ++permissionRequests_;
  if (grantOnRequest_) {
    for (const std::string& p : permissions) granted_[p] = true;
  }
  return true;
}

SimulatedAndroid::Dialog* SimulatedAndroid::Find(int handle) {
  if (dialogs_.empty()) return nullptr;
  if (handle == 0) return &dialogs_.rbegin()->second;
  auto it = dialogs_.find(handle);
  return it == dialogs_.end() ? nullptr : &it->second;
}

bool SimulatedAndroid::PressButton(int which, int handle) {
  bool pressed = false;
  // Capturing locals by reference relies on RunAndWait blocking a caller off the UI thread until
  // this has run.
  RunAndWait([&] {
    std::function<void(int, const DialogState&)> onClick;
    DialogState state;
    {
      std::lock_guard lock(mutex_);
      Dialog* d = Find(handle);
      if (!d) return;
      const bool hasButton = which == kButtonPositive ||
                             (which == kButtonNegative && !d->view.spec.negativeText.empty());
      if (!hasButton) return;
      // Copied so it can run after the lock is released; a listener that opens another dialog
      // takes mutex_ in ShowDialog.
      onClick = d->listeners.onClick;
      state = {d->view.handle, d->view.fieldText};
    }
    pressed = true;
    RecordCall("android", "onClick", which);
    // The listener runs with the dialog still up (its field readable), then it is dismissed.
    if (onClick) {
      try {
        onClick(which, state);
      } catch (const std::exception& e) {
        engine::LogError(std::string("Dialog button listener failed: ") + e.what());
      }
    }
    std::lock_guard lock(mutex_);
    // Erases by the handle resolved earlier, not the argument: pressing with 0 on dialog 3, whose
    // listener opens dialog 4, removes 3 and leaves 4.
    dialogs_.erase(state.handle);
  });
  return pressed;
}

bool SimulatedAndroid::Cancel(int handle) {
  bool cancelled = false;
  RunAndWait([&] {
    std::function<void()> onCancel;
    {
      std::lock_guard lock(mutex_);
      Dialog* d = Find(handle);
      if (!d || !d->view.spec.cancelable) return;
      onCancel = d->listeners.onCancel;
      // Unlike a button press, the dialog is gone before its listener runs, so OpenDialogs called
      // from there no longer lists it.
      dialogs_.erase(d->view.handle);
    }
    cancelled = true;
    RecordCall("android", "onCancel");
    if (onCancel) {
      try {
        onCancel();
      } catch (const std::exception& e) {
        engine::LogError(std::string("Dialog cancel listener failed: ") + e.what());
      }
    }
  });
  return cancelled;
}

bool SimulatedAndroid::TypeText(const std::string& text, int handle) {
  bool typed = false;
  RunAndWait([&] {
    std::lock_guard lock(mutex_);
    Dialog* d = Find(handle);
    // Handle 0 picks the newest dialog of any kind, so an alert above a prompt makes this return
    // false.
    if (!d || d->view.spec.kind != DialogKind::Prompt) return;
    d->view.fieldText = text;
    typed = true;
  });
  return typed;
}

std::vector<SimulatedAndroid::OpenDialog> SimulatedAndroid::OpenDialogs() {
  std::lock_guard lock(mutex_);
  std::vector<OpenDialog> out;
  for (const auto& [handle, d] : dialogs_) out.push_back(d.view);
  return out;
}

std::vector<SimulatedAndroid::Toast> SimulatedAndroid::Toasts() {
  std::lock_guard lock(mutex_);
  return toasts_;
}

void SimulatedAndroid::SetSdkInt(std::optional<int> level) {
  std::lock_guard lock(mutex_);
  sdkInt_ = level;
}

void SimulatedAndroid::SetPermission(const std::string& permission, bool granted) {
  std::lock_guard lock(mutex_);
  granted_[permission] = granted;
}

void SimulatedAndroid::SetGrantOnRequest(bool grant) {
  std::lock_guard lock(mutex_);
  grantOnRequest_ = grant;
}

void SimulatedAndroid::FailPermissionCalls(bool fail) {
  std::lock_guard lock(mutex_);
  failPermissionCalls_ = fail;
}

int SimulatedAndroid::permissionRequests() {
  std::lock_guard lock(mutex_);
  return permissionRequests_;
}

void SimulatedAndroid::Reset() {
  // Comes before mutex_ is taken: queued work still runs here and may need that mutex.
  StopUiThread();
  {
    std::lock_guard lock(queueMutex_);
    queue_.clear();
  }
  const nlohmann::json settings = LoadSettings("android.json");
  std::lock_guard lock(mutex_);
  dialogs_.clear();
  toasts_.clear();
  nextHandle_ = 1;
  sdkInt_ = 33;
  // A value that is not an integer, such as "34" in quotes, leaves 33 in place.
  if (auto it = settings.find("sdkInt"); it != settings.end() && it->is_number_integer())
    sdkInt_ = it->get<int>();
  granted_.clear();
  auto flag = [&](const char* key) {
    auto it = settings.find(key);
    return it != settings.end() && it->is_boolean() && it->get<bool>();
  };
  granted_[kPostNotifications] = flag("notificationsGranted");
  grantOnRequest_ = flag("grantOnRequest");
  failPermissionCalls_ = false;
  permissionRequests_ = 0;
}

}  // namespace sdk
