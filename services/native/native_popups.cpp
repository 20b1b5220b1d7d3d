// NativePopups: the request table, the dialog building on the Android UI thread, and the answers.
#include "services/native/native_popups.h"

#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <random>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/process_reset.h"
#include "engine/core/world.h"
#include "engine/device/native_messages.h"
#include "sdk/android/android_sdk.h"

namespace woodyard {
namespace {

// The pending requests by identifier; main thread only.
std::map<std::string, NativePopups::Req>& Reqs() {
  // Built on the first call, so the table does not depend on the order in which static objects of
  // different source files are initialised.
  static std::map<std::string, NativePopups::Req> reqs;
  return reqs;
}

std::vector<NativePopups::Alert>& Alerts() {
  static std::vector<NativePopups::Alert> alerts;
  return alerts;
}

// The constant exists for its initialiser, which registers the reset callback during static
// initialisation; its value is not read.
[[maybe_unused]] const int kReset =
    engine::ProcessReset::Register("NativePopups", [] { NativePopups::Reset(); });

// A version-4 GUID's 128 bits from std::random_device (the kernel's getrandom on this platform),
// so an identifier cannot be guessed from earlier ones.
std::string NewGuidHex() {
  static std::random_device device;
  std::array<uint8_t, 16> bytes{};
  // Each call to the device supplies 32 bits, so four calls fill the 16 bytes, lowest byte of each
  // word first.
  for (size_t i = 0; i < bytes.size(); i += 4) {
    const uint32_t word = device();
    for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
  }
  // The high half of byte 6 becomes 4, the version digit: 0xa7 turns into 0x47.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);
  // The top two bits of byte 8 become 10, the variant: 0xff turns into 0xbf, so this digit is 8,
  // 9, a or b.
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(32, '0');
  // Each byte gives two digits, high half first: 0x47 in byte 6 writes '4' at position 12 and '7'
  // at position 13.
  for (size_t i = 0; i < bytes.size(); ++i) {
    out[2 * i] = kHex[bytes[i] >> 4];
    out[2 * i + 1] = kHex[bytes[i] & 0x0f];
  }
  return out;
}

// Keeps a throwing callback from unwinding into the main-thread queue or the message dispatch that
// led here. The request has left the table by then, so a failed callback is logged and not run
// again.
template <class F>
void RunGuarded(const char* what, F&& callback) {
  try {
    callback();
  } catch (const std::exception& e) {
    engine::LogException(std::string("Native dialog ") + what + " callback failed: " + e.what());
  } catch (...) {
    engine::LogException(std::string("Native dialog ") + what + " callback failed");
  }
}

}  // namespace

std::string NativePopups::NewRequest(Req req) {
  std::string id = NewGuidHex();
  Reqs()[id] = std::move(req);
  return id;
}

std::optional<NativePopups::Req> NativePopups::Take(const std::string& id, Kind kind) {
  auto& reqs = Reqs();
  auto it = reqs.find(id);
  // An answer of another kind leaves the request for its own answer.
  if (it == reqs.end() || it->second.kind() != kind) return std::nullopt;
  // Moved out and erased before the callback runs. A second answer then finds nothing, and a
  // callback that opens another dialog or cancels a request can change the table freely.
  Req req = std::move(it->second);
  reqs.erase(it);
  return req;
}

// Serves both the dialog's button and the OnAlertOk message; whichever comes first takes the
// request, and the other is logged and dropped.
void NativePopups::InvokeOk(const std::string& id) {
  auto req = Take(id, Kind::Alert);
  if (!req) {
    engine::Log("Native alert answer ignored: no pending alert with that request id");
    return;
  }
  RunGuarded("alert", [&] { req->onOk(); });
}

void NativePopups::InvokeBool(const std::string& id, bool value) {
  auto req = Take(id, Kind::Confirm);
  if (!req) {
    engine::Log("Native confirmation answer ignored: no pending confirmation with that request id");
    return;
  }
  RunGuarded("confirmation", [&] { req->onBool(value); });
}

void NativePopups::InvokeBoolString(const std::string& id, bool ok, const std::string& text) {
  auto req = Take(id, Kind::Prompt);
  if (!req) {
    engine::Log("Native prompt answer ignored: no pending prompt with that request id");
    return;
  }
  RunGuarded("prompt", [&] { req->onBoolString(ok, text); });
}

std::string NativePopups::ShowAlert(const std::string& title, const std::string& message,
                                    const std::string& okText, std::function<void()> onOk) {
  Alerts().push_back({title, message, okText});
  Req req;
  // An empty function must not be stored: kind() tells requests apart by which callback is set, so
  // an alert without one would count as a Prompt and its answer would never match. The no-op keeps
  // the kind right.
  req.onOk = onOk ? std::move(onOk) : [] {};
  // Registered before the dialog is handed to the UI thread, so even an immediate press finds its
  // request.
  const std::string id = NewRequest(std::move(req));
  sdk::DialogSpec spec{sdk::DialogKind::Alert, title, message, {}, okText, {}, false};
  sdk::AndroidBridge& android = sdk::Android();
  // The spec and identifier are captured by copy because the lambda may run on the UI thread after
  // this function has returned and its locals are gone.
  android.RunOnUiThread([&android, spec, id] {
    sdk::DialogListeners listeners;
    listeners.onClick = [id](int, const sdk::DialogState&) {
      engine::MainThreadQueue::Post([id] { InvokeOk(id); });
    };
    android.ShowDialog(spec, std::move(listeners));
  });
  return id;
}

std::string NativePopups::ShowConfirm(const std::string& title, const std::string& message,
                                      const std::string& okText, const std::string& cancelText,
                                      std::function<void(bool)> onResult) {
  Req req;
  // As in ShowAlert, the no-op keeps kind() at Confirm when the caller passes no callback;
  // otherwise InvokeBool could not take the request.
  req.onBool = onResult ? std::move(onResult) : [](bool) {};
  const std::string id = NewRequest(std::move(req));
  sdk::DialogSpec spec{sdk::DialogKind::Confirm, title, message, {}, okText, cancelText, true};
  sdk::AndroidBridge& android = sdk::Android();
  android.RunOnUiThread([&android, spec, id] {
    sdk::DialogListeners listeners;
    listeners.onClick = [id](int which, const sdk::DialogState&) {
      // The comparison is made on the UI thread and only its result travels on; a button other
      // than the positive one counts as false.
      const bool value = which == sdk::kButtonPositive;
      engine::MainThreadQueue::Post([id, value] { InvokeBool(id, value); });
    };
    // Closing the dialog without a button is posted as false, so the caller still gets an answer.
    // Should a click also arrive, Take lets only the first through.
    listeners.onCancel = [id] { engine::MainThreadQueue::Post([id] { InvokeBool(id, false); }); };
    android.ShowDialog(spec, std::move(listeners));
  });
  return id;
}

std::string NativePopups::ShowPrompt(const std::string& title, const std::string& hint,
                                     const std::string& okText, const std::string& cancelText,
                                     std::function<void(bool, const std::string&)> onResult) {
  Req req;
  // Here the no-op guards the call itself: with no callback set, kind() would still say Prompt,
  // and InvokeBoolString would call an empty function, which throws std::bad_function_call.
  req.onBoolString = onResult ? std::move(onResult) : [](bool, const std::string&) {};
  const std::string id = NewRequest(std::move(req));
  sdk::DialogSpec spec{sdk::DialogKind::Prompt, title, {}, hint, okText, cancelText, true};
  sdk::AndroidBridge& android = sdk::Android();
  android.RunOnUiThread([&android, spec, id] {
    sdk::DialogListeners listeners;
    listeners.onClick = [id](int which, const sdk::DialogState& state) {
      // The field is read here, while the dialog is still up.
      const bool ok = which == sdk::kButtonPositive;
      // Typed text is passed on only with the positive button, so a declined prompt answers false
      // and "" just as a cancelled one does.
      std::string text = ok ? state.fieldText : std::string();
      engine::MainThreadQueue::Post(
          [id, ok, text = std::move(text)] { InvokeBoolString(id, ok, text); });
    };
    listeners.onCancel = [id] {
      engine::MainThreadQueue::Post([id] { InvokeBoolString(id, false, std::string()); });
    };
    android.ShowDialog(spec, std::move(listeners));
  });
  return id;
}

// A toast has no answer, so it gets no request identifier and cannot be cancelled through Cancel.
void NativePopups::ShowToast(const std::string& message, bool longDuration) {
  sdk::AndroidBridge& android = sdk::Android();
  android.RunOnUiThread(
      [&android, message, longDuration] { android.ShowToast(message, longDuration); });
}

std::pair<std::string, std::string> NativePopups::SplitPayload(
    std::optional<std::string_view> payload) {
  if (!payload) return {};
  const size_t bar = payload->find('|');
  // "abc" gives ("abc", "") and "|OK" gives ("|OK", ""), which CheckedId then rejects as
  // malformed.
  if (bar == std::string_view::npos || bar == 0) return {std::string(*payload), std::string()};
  // Only the first bar separates: "abc|x|y" gives ("abc", "x|y"), so prompt text may itself
  // contain bars.
  return {std::string(payload->substr(0, bar)), std::string(payload->substr(bar + 1))};
}

// Uppercase digits are refused because NewGuidHex writes lowercase and the table compares
// identifiers exactly.
bool NativePopups::IsRequestId(std::string_view id) {
  if (id.size() != 32) return false;
  for (char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::optional<std::string> NativePopups::CheckedId(const std::string& id, const char* method) {
  if (IsRequestId(id)) return id;
  // The warning gives the identifier's length and not its text, which keeps arbitrary message
  // content out of the log.
  engine::LogWarning(std::string(method) + " ignored: the request id is malformed (" +
                     std::to_string(id.size()) + " characters, not 32 lowercase hex digits)");
  return std::nullopt;
}

void NativePopups::OnAlertOk(const std::string& payload) {
  auto [id, value] = SplitPayload(payload);
  if (auto checked = CheckedId(id, "OnAlertOk")) InvokeOk(*checked);
}

void NativePopups::OnConfirmResult(const std::string& payload) {
  auto [id, value] = SplitPayload(payload);
  // Only the exact text "OK" means yes; "ok", an empty value or a payload without a bar answers
  // false.
  if (auto checked = CheckedId(id, "OnConfirmResult")) InvokeBool(*checked, value == "OK");
}

void NativePopups::OnPromptResult(const std::string& payload) {
  auto [id, value] = SplitPayload(payload);
  // A message has no separate flag for the button, so an empty value means declined. The dialog
  // path differs: the positive button with an empty field answers true and "".
  if (auto checked = CheckedId(id, "OnPromptResult"))
    InvokeBoolString(*checked, !value.empty(), value);
}

bool NativePopups::Cancel(const std::string& id) {
  // Erasing destroys the callback and what it captured without running it. The dialog itself is
  // not closed here; a later press finds no request and is logged.
  return Reqs().erase(id) > 0;
}

bool NativePopups::IsPending(const std::string& id) {
  return Reqs().count(id) > 0;
}

size_t NativePopups::pendingCount() {
  return Reqs().size();
}

const std::vector<NativePopups::Alert>& NativePopups::shownAlerts() {
  return Alerts();
}

// Pending callbacks are dropped unanswered, and clearing _instance lets the next Bootstrap create
// a bridge object again.
void NativePopups::Reset() {
  Reqs().clear();
  Alerts().clear();
  _instance = nullptr;
}

void NativePopups::Bootstrap(engine::World& world) {
  if (_instance) return;
  world.CreateObject(BridgeGoName)->AddComponent<NativePopups>();
}

void NativePopups::Awake() {
  // The first live instance wins. A later one destroys its whole game object and returns before
  // registering handlers, so messages keep going to the first.
  NativePopups* live = _instance.get();
  if (live && live != this) {
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
  gameObject().name = BridgeGoName;
  engine::DontDestroyOnLoad(&gameObject());
  // The three handlers capture this, so they must not outlive the component; OnDestroy unregisters
  // them.
  engine::NativeMessages::Register(*this, "OnAlertOk",
                                   [this](const std::string& p) { OnAlertOk(p); });
  engine::NativeMessages::Register(*this, "OnConfirmResult",
                                   [this](const std::string& p) { OnConfirmResult(p); });
  engine::NativeMessages::Register(*this, "OnPromptResult",
                                   [this](const std::string& p) { OnPromptResult(p); });
}

void NativePopups::OnDestroy() {
  engine::NativeMessages::UnregisterAll(*this);
  // A rejected duplicate also passes through here, and without this test its destruction would
  // clear the reference to the surviving bridge.
  if (_instance.get() == this) _instance = nullptr;
}

}  // namespace woodyard
