// The SDK stand-ins' scenario commands.
#include "sdk/core/sdk_scenario_commands.h"

#include <charconv>
#include <functional>
#include <mutex>

#include "engine/core/recorder.h"
#include "engine/core/scenario_hooks.h"
#include "engine/device/device_info.h"
#include "sdk/adnetwork/simulated_ad_network.h"
#include "sdk/analytics/simulated_analytics.h"
#include "sdk/mediation/simulated_mediation.h"
#include "sdk/remoteconfig/simulated_remote_config.h"

namespace sdk {
namespace {

// Turns scenario command words into calls on the simulated SDKs and checks which SDK calls were
// made. Handlers parse their arguments, then change a simulation and return true, or fill error
// and return false. The first scenario run start installs a recorder listener that appends
// sdk-stream lines as text to the log here; expect-sdk and expect-no-sdk search a copy of it. The
// log is guarded by its mutex and grows for the rest of the process, so calls from before that
// start are absent and those of earlier runs remain.
struct CallLog {
  std::mutex mutex;
  std::vector<std::string> calls;
};
CallLog& Calls() {
  static CallLog log;
  return log;
}

// Builds the text the expect commands compare. A string argument goes in bare and other JSON is
// dumped: a positive button press with arg -1 becomes android.onClick(-1), and a call without arg
// has no parentheses. Extra fields are left out.
std::string CallText(const nlohmann::json& line) {
  std::string text = line.value("sdk", "?") + "." + line.value("call", "?");
  if (auto arg = line.find("arg"); arg != line.end()) {
    text += "(" + (arg->is_string() ? arg->get<std::string>() : arg->dump()) + ")";
  }
  return text;
}

bool ParseBool(const std::string& text, bool& out) {
  if (text == "true") return out = true, true;
  if (text == "false") return out = false, true;
  return false;
}

// Accepts the text only when the number uses it up: "12" passes, while "12x" stops at the x and
// fails, as do empty text and values too large for an int. A failed parse can still have written
// out, so use it only on true.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool Mediation(const engine::ScenarioArgs& a, std::string& error) {
  SimulatedMediation& m = SimulatedMediation::Get();
  const std::string verb = a.empty() ? std::string() : a[0];
  AdFormat format{};
  AdEventKind kind{};
  // The code is what a failed load reports when the command names none: fail-loads rewarded 2
  // fails two rewarded loads with 204.
  int n = 0, code = 204;
  bool flag = false;
  if (verb == "fail-loads" && (a.size() == 3 || a.size() == 4) &&
      SimulatedMediation::ParseFormat(a[1], format) && ParseInt(a[2], n) &&
      (a.size() == 3 || SimulatedMediation::ParseErrorCode(a[3], code))) {
    m.FailNextLoads(format, n, code);
    return true;
  }
  if (verb == "fill" && a.size() == 3 && SimulatedMediation::ParseFormat(a[1], format) &&
      ParseBool(a[2], flag)) {
    m.SetFill(format, flag);
    return true;
  }
  if (verb == "fail-display" && (a.size() == 2 || a.size() == 3) &&
      SimulatedMediation::ParseFormat(a[1], format)) {
    // A failed display has a default of its own, replacing the 204 set above.
    code = -4205;
    if (a.size() == 3 && !SimulatedMediation::ParseErrorCode(a[2], code)) {
      error = "unknown error code '" + a[2] + "'";
      return false;
    }
    m.FailNextDisplay(format, code);
    return true;
  }
  if ((verb == "withhold" || verb == "deliver") && a.size() == 2 &&
      SimulatedMediation::ParseEventKind(a[1], kind)) {
    if (verb == "withhold") {
      m.Withhold(kind);
    } else {
      m.DeliverHeld(kind);
    }
    return true;
  }
  if ((verb == "close" || verb == "skip" || verb == "finish") && a.size() == 1) {
    // Both close and skip pass false; finish alone counts as watched to the end.
    if (!m.CloseShownAd(verb == "finish")) {
      error = "no simulated full-screen ad is showing";
      return false;
    }
    return true;
  }
  if (verb == "auto-close" && a.size() == 2 && ParseBool(a[1], flag)) {
    m.SetAutoClose(flag);
    return true;
  }
  if (verb == "thread" && a.size() == 2 && (a[1] == "main" || a[1] == "foreign")) {
    // Starts from the current delivery so the latency settings survive a change of thread.
    Delivery d = m.delivery();
    d.thread = a[1] == "main" ? CallbackThread::Main : CallbackThread::Foreign;
    m.SetDelivery(d);
    return true;
  }
  error =
      "usage: sdk mediation fail-loads interstitial|rewarded N [CODE] | fill FORMAT true|false | "
      "fail-display FORMAT [CODE] | withhold|deliver EVENT | close | skip | finish | "
      "auto-close true|false | thread main|foreign";
  return false;
}

bool ParseFloat(const std::string& text, float& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The device profile the policy and the views read.
bool Device(const engine::ScenarioArgs& a, std::string& error) {
  int n = 0;
  float f = 0;
  // With fewer than two words the key stays empty, matches no branch and ends at the usage text.
  const std::string key = a.size() >= 2 ? a[0] : std::string();
  const std::string value = a.size() >= 2 ? std::string(a.RestFrom(1)) : std::string();
  using P = engine::DeviceProfile;
  // Stays empty for an unknown key or a number that does not parse, and that is what selects the
  // usage error below.
  std::function<void(P&)> change;
  if (key == "model") {
    change = [value](P& p) { p.deviceModel = value; };
  } else if (key == "android") {
    change = [value](P& p) { p.operatingSystem = "Android OS " + value; };
  } else if (key == "memory" && ParseInt(value, n)) {
    change = [n](P& p) { p.systemMemorySize = n; };
  } else if (key == "graphics" && ParseInt(value, n)) {
    change = [n](P& p) { p.graphicsMemorySize = n; };
  } else if (key == "battery" && ParseFloat(value, f)) {
    // Battery is set directly, not through the profile, so this branch returns before the shared
    // Modify.
    engine::DeviceInfo::SetBatteryLevel(f);
    return true;
  } else if (key == "refresh" && ParseFloat(value, f)) {
    change = [f](P& p) { p.refreshRate = f; };
  } else if (key == "density" && ParseFloat(value, f)) {
    // Density 1 is 160 dpi on Android, so 2.75 gives 440.
    change = [f](P& p) { p.display.dpi = f * 160.0f; };
  }
  if (!change) {
    error =
        "usage: sdk device model TEXT | android VERSION-TEXT | memory MB | graphics MB | "
        "battery 0..1 (-1 unknown) | refresh HZ | density D";
    return false;
  }
  engine::DeviceInfo::Modify(change);
  return true;
}

bool AdNetworkCommand(const engine::ScenarioArgs& a, std::string& error) {
  SimulatedAdNetwork& net = SimulatedAdNetwork::Get();
  bool flag = false;
  int n = 0;
  // Word counts are exact: "fill true now" falls through to the usage text.
  if (a.size() == 2 && a[0] == "fill" && ParseBool(a[1], flag)) {
    net.SetFill(flag);
    return true;
  }
  if (a.size() == 2 && a[0] == "collapsible" && ParseBool(a[1], flag)) {
    net.SetCollapsible(flag);
    return true;
  }
  if (a.size() == 2 && a[0] == "fail-loads" && ParseInt(a[1], n)) {
    net.FailNextLoads(n);
    return true;
  }
  if (a.size() == 1 && a[0] == "flush") {
    net.Flush();
    return true;
  }
  error = "usage: sdk adnetwork fill true|false | collapsible true|false | fail-loads N | flush";
  return false;
}

}  // namespace

std::vector<std::string> RecordedCalls() {
  CallLog& log = Calls();
  // Copying under the lock lets a caller walk the list while other threads add calls.
  std::lock_guard lock(log.mutex);
  return log.calls;
}

bool CallMatches(const std::string& call, const std::string& pattern) {
  if (pattern.find('(') != std::string::npos) return call == pattern;
  // The added parenthesis stops a name matching a longer one: android.Show does not match
  // android.ShowToast(hi), but android.ShowToast does.
  return call == pattern || call.rfind(pattern + "(", 0) == 0;
}

void RegisterSdkScenarioCommands() {
  // The calls are kept for expect-sdk from the start of a scenario run only: a game that no
  // scenario drives records nothing and keeps no growing list.
  engine::ScenarioHooks::OnRunStart([] {
    // A static local runs its initializer once, so a second run start does not add another
    // listener that would log each call twice.
    static const int listener =
        engine::Recorder::AddListener([](std::string_view stream, const nlohmann::json& line) {
          if (stream != engine::Recorder::kSdk) return;
          CallLog& log = Calls();
          std::lock_guard lock(log.mutex);
          log.calls.push_back(CallText(line));
        });
    (void)listener;
  });

  engine::ScenarioHooks::Register(
      "remote-set",
      [](engine::ScenarioContext&, const engine::ScenarioArgs& a, std::string& error) {
        if (a.size() < 2) {
          error = "usage: remote-set KEY VALUE";
          return false;
        }
        // The value is everything after the key, so JSON split over several words is parsed as
        // one.
        auto value = engine::ParseScenarioValue(a.RestFrom(1));
        if (!value) {
          error = "remote-set: the value is neither JSON nor a single word";
          return false;
        }
        SimulatedRemoteConfig::Get().Serve(a[0], *value);
        return true;
      });
  engine::ScenarioHooks::Register(
      "sdk remoteconfig",
      [](engine::ScenarioContext&, const engine::ScenarioArgs& a, std::string& error) {
        // Both are read only after ParseOutcome has returned true.
        FetchOutcome outcome;
        FetchFailureReason reason = FetchFailureReason::Error;
        if (a.size() == 2 && a[0] == "outcome" &&
            SimulatedRemoteConfig::ParseOutcome(a[1], outcome, reason)) {
          SimulatedRemoteConfig::Get().SetOutcome(outcome, reason);
          return true;
        }
        error =
            "usage: sdk remoteconfig outcome success|failure-error|failure-throttled|"
            "failure-invalid|pending|faulted|canceled|throws";
        return false;
      });
  engine::ScenarioHooks::Register(
      "sdk analytics",
      [](engine::ScenarioContext&, const engine::ScenarioArgs& a, std::string& error) {
        // Comparing with DependencyStatusName keeps the accepted words in step with that function;
        // a new status must be added to this list too.
        for (DependencyStatus s :
             {DependencyStatus::Available, DependencyStatus::UnavailableDisabled,
              DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableOther}) {
          if (a.size() == 2 && a[0] == "dependency" && a[1] == DependencyStatusName(s)) {
            SimulatedAnalytics::Get().SetDependencyResult(s);
            return true;
          }
        }
        error =
            "usage: sdk analytics dependency available|unavailable-disabled|"
            "unavailable-missing|unavailable-other";
        return false;
      });
  engine::ScenarioHooks::Register("sdk device",
                                  [](engine::ScenarioContext&, const engine::ScenarioArgs& a,
                                     std::string& error) { return Device(a, error); });
  engine::ScenarioHooks::Register("sdk adnetwork",
                                  [](engine::ScenarioContext&, const engine::ScenarioArgs& a,
                                     std::string& error) { return AdNetworkCommand(a, error); });
  engine::ScenarioHooks::Register("sdk mediation",
                                  [](engine::ScenarioContext&, const engine::ScenarioArgs& a,
                                     std::string& error) { return Mediation(a, error); });
  engine::ScenarioHooks::Register("expect-sdk", [](engine::ScenarioContext&,
                                                   const engine::ScenarioArgs& a,
                                                   std::string& error) {
    if (a.empty()) {
      error = "usage: expect-sdk CALL [CALL...]";
      return false;
    }
    const std::vector<std::string> calls = RecordedCalls();
    // Position in the log that moves forward only, so other calls may lie between the expected
    // ones. With calls A, B, C, expecting A C passes and C A fails: after C nothing is left to
    // match.
    size_t at = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      while (at < calls.size() && !CallMatches(calls[at], a[i])) ++at;
      if (at == calls.size()) {
        error = "expected the SDK call " + a[i] + (i > 0 ? " after " + a[i - 1] : std::string()) +
                "; calls made: " + std::to_string(calls.size());
        // Lists at most the last eight calls: with 20 made it starts at index 12, and with five at
        // 0, which also avoids unsigned wraparound.
        for (size_t k = calls.size() > 8 ? calls.size() - 8 : 0; k < calls.size(); ++k)
          error += (k + 8 >= calls.size() ? " | " : "") + calls[k];
        return false;
      }
      // Steps past the match so one recorded call cannot satisfy two expected ones.
      ++at;
    }
    return true;
  });
  engine::ScenarioHooks::Register(
      "expect-no-sdk",
      [](engine::ScenarioContext&, const engine::ScenarioArgs& a, std::string& error) {
        if (a.size() != 1) {
          error = "usage: expect-no-sdk CALL";
          return false;
        }
        // Looks at calls made so far; one made after this command goes unseen.
        for (const std::string& call : RecordedCalls()) {
          if (CallMatches(call, a[0])) {
            error = "expected no SDK call " + a[0] + ", saw " + call;
            return false;
          }
        }
        return true;
      });
}

}  // namespace sdk
