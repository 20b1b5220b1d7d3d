// NativePopups: the bridge to Android's own dialogs (alert, confirmation, prompt) and toasts.
//
// Each alert, confirmation or prompt is registered under a random request identifier (32
// lowercase hex digits from the system's cryptographic source) in a table of pending requests,
// and is answered at most once: by the dialog's buttons, or by a message to the persistent bridge
// object "NativePopupsBridgeGO" ("OnAlertOk", "OnConfirmResult", "OnPromptResult" with
// "<id>|<value>").
//
// Threads: the show operations run on the main thread and register the request there; only the
// dialog building goes to the Android UI thread. A button press arrives on that thread and only
// posts its answer to the main thread (engine::MainThreadQueue); taking the request from the table
// and running the caller's callback happen there, so the table and everything the callbacks touch
// stay main-thread only.
//
// Safe forms: an answer must name a request of its own kind; one whose identifier is malformed or
// unknown (or already answered) is logged and ignored. A cancelable dialog closed with the back
// key or by a touch outside answers false (a prompt: false and "") once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class World;
}

namespace woodyard {

class NativePopups : public engine::Component {
 public:
  static constexpr const char* BridgeGoName = "NativePopupsBridgeGO";

  enum class Kind { Alert, Confirm, Prompt };
  // One pending request; exactly one callback is set, by kind.
  struct Req {
    std::function<void()> onOk;
    std::function<void(bool)> onBool;
    std::function<void(bool, const std::string&)> onBoolString;
    Kind kind() const { return onOk ? Kind::Alert : onBool ? Kind::Confirm : Kind::Prompt; }
  };
  struct Alert {
    std::string title, message, okText;
  };

  static inline engine::Ref<NativePopups> _instance;

  // Main thread. Each returns the request's identifier.
  static std::string ShowAlert(const std::string& title, const std::string& message,
                               const std::string& okText, std::function<void()> onOk);
  static std::string ShowConfirm(const std::string& title, const std::string& message,
                                 const std::string& okText, const std::string& cancelText,
                                 std::function<void(bool)> onResult);
  static std::string ShowPrompt(const std::string& title, const std::string& hint,
                                const std::string& okText, const std::string& cancelText,
                                std::function<void(bool, const std::string&)> onResult);
  static void ShowToast(const std::string& message, bool longDuration);

  // Bridge messages (main thread).
  void OnAlertOk(const std::string& payload);
  void OnConfirmResult(const std::string& payload);
  void OnPromptResult(const std::string& payload);

  // Before the first scene: creates the bridge object unless one is published.
  static void Bootstrap(engine::World& world);

  // A missing payload gives (empty, empty); the identifier ends at the first "|" unless that is
  // the first character, in which case the whole payload is the identifier.
  static std::pair<std::string, std::string> SplitPayload(std::optional<std::string_view> payload);
  static bool IsRequestId(std::string_view id);
  // Drops a pending request without answering it (its owner is gone); false when not pending.
  static bool Cancel(const std::string& id);
  static bool IsPending(const std::string& id);
  static size_t pendingCount();
  // The alerts shown in this process, oldest first (tests).
  static const std::vector<Alert>& shownAlerts();
  static void Reset();

  void Awake() override;
  void OnDestroy() override;

 private:
  static std::string NewRequest(Req req);
  static std::optional<Req> Take(const std::string& id, Kind kind);
  static void InvokeOk(const std::string& id);
  static void InvokeBool(const std::string& id, bool value);
  static void InvokeBoolString(const std::string& id, bool ok, const std::string& text);
  // A bridge message's identifier, or nullopt (logged) when it is malformed.
  static std::optional<std::string> CheckedId(const std::string& id, const char* method);
};

}  // namespace woodyard
