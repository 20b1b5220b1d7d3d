// The Android bridge's and the store review's scenario commands.
#include "sdk/android/android_scenario_commands.h"

#include <charconv>

#include "engine/core/scenario_hooks.h"
#include "engine/device/native_messages.h"
#include "engine/device/network.h"
#include "sdk/android/simulated_android.h"
#include "sdk/review/simulated_review.h"

namespace sdk {
namespace {

// Turns the text commands of a scenario into calls on the simulated Android bridge and the
// simulated store review. Each handler matches the verb together with its argument count and
// values, returns true when the command took effect, and otherwise fills in an error and returns
// false. A command that is well formed but cannot be carried out gets its own message, while
// anything unmatched falls through to the usage text. RegisterAndroidScenarioCommands() hooks both
// handlers up and has to run before a scenario can use them.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The arguments start after the "sdk android" prefix: "sdk android press ok" arrives as press and
// ok. The size tests come before a[1] or a[2] is read, so a short command ends at the usage text
// instead of reading past the end.
bool AndroidCommand(const engine::ScenarioArgs& a, std::string& error) {
  SimulatedAndroid& android = SimulatedAndroid::Get();
  const std::string verb = a.empty() ? std::string() : a[0];
  int n = 0;
  if (verb == "press" && a.size() == 2 && (a[1] == "ok" || a[1] == "cancel")) {
    if (android.PressButton(a[1] == "ok" ? kButtonPositive : kButtonNegative)) return true;
    error = "no open dialog has a " + a[1] + " button";
    return false;
  }
  if (verb == "back" && a.size() == 1) {
    if (android.Cancel()) return true;
    error = "no cancelable dialog is open";
    return false;
  }
  if (verb == "type" && a.size() == 2) {
    if (android.TypeText(a[1])) return true;
    error = "no prompt is open";
    return false;
  }
  if (verb == "expect-dialog" && a.size() == 2) {
    // Lets the bridge settle before the dialogs are read, so the check does not judge a state that
    // is still changing.
    android.WaitIdle();
    const auto open = android.OpenDialogs();
    // The word none is reserved here, so a dialog with exactly that title cannot be expected by
    // name.
    if (a[1] == "none") {
      if (open.empty()) return true;
      error = "expected no open dialog, found \"" + open.back().spec.title + "\"";
      return false;
    }
    // Any open dialog may match, not just the last one in the list.
    for (const auto& d : open) {
      if (d.spec.title == a[1]) return true;
    }
    error = "expected an open dialog \"" + a[1] + "\"; open: " + std::to_string(open.size());
    return false;
  }
  // The whole text must be a number that fits an int: 33 is accepted, while 33a, +33 and
  // 99999999999 lead to the usage text. For "unreadable" the parse is skipped and an empty
  // optional is passed.
  if (verb == "sdk-int" && a.size() == 2 && (a[1] == "unreadable" || ParseInt(a[1], n))) {
    android.SetSdkInt(a[1] == "unreadable" ? std::nullopt : std::optional<int>(n));
    return true;
  }
  if (verb == "permission" && a.size() == 2 && (a[1] == "granted" || a[1] == "denied")) {
    android.SetPermission(SimulatedAndroid::kPostNotifications, a[1] == "granted");
    return true;
  }
  if (verb == "fail-permission" && a.size() == 2 && (a[1] == "true" || a[1] == "false")) {
    android.FailPermissionCalls(a[1] == "true");
    return true;
  }
  if (verb == "network" && a.size() == 2) {
    // An unknown reachability name does not return here; it drops through to the usage text.
    if (auto r = engine::Network::Parse(a[1])) {
      engine::Network::SetReachability(*r);
      return true;
    }
  }
  if (verb == "message" && a.size() == 3) {
    engine::NativeMessages::Send("NativePopupsBridgeGO", a[1], a[2]);
    return true;
  }
  error =
      "usage: sdk android press ok|cancel | back | type \"TEXT\" | expect-dialog \"TITLE\"|none | "
      "sdk-int N|unreadable | permission granted|denied | fail-permission true|false | "
      "network NotReachable|ViaCarrier|ViaLocalArea | message METHOD \"PAYLOAD\"";
  return false;
}

// The error name is parsed after the verb has matched, and code is used only if that parse
// succeeds, so a misspelt name arms no failure and gives the usage text.
bool ReviewCommand(const engine::ScenarioArgs& a, std::string& error) {
  ReviewErrorCode code{};
  if (a.size() == 2 && (a[0] == "fail-request" || a[0] == "fail-launch") &&
      SimulatedReview::ParseErrorCode(a[1], code)) {
    if (a[0] == "fail-request") {
      SimulatedReview::Get().FailNextRequest(code);
    } else {
      SimulatedReview::Get().FailNextLaunch(code);
    }
    return true;
  }
  error =
      "usage: sdk review fail-request|fail-launch PlayStoreNotFound|ErrorRequestingFlow|"
      "ErrorLaunchingFlow";
  return false;
}

}  // namespace

void RegisterAndroidScenarioCommands() {
  engine::ScenarioHooks::Register("sdk android",
                                  [](engine::ScenarioContext&, const engine::ScenarioArgs& a,
                                     std::string& error) { return AndroidCommand(a, error); });
  engine::ScenarioHooks::Register("sdk review",
                                  [](engine::ScenarioContext&, const engine::ScenarioArgs& a,
                                     std::string& error) { return ReviewCommand(a, error); });
}

}  // namespace sdk
