// Fuzz target: the native dialogs' bridge payloads ("<id>|<value>"). Each input is split and
// checked, then delivered as all three bridge messages to the bridge object while one request of
// each kind is pending under a known id; an answer may only ever reach its own kind, once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/native_messages.h"
#include "sdk/android/android_sdk.h"
#include "services/native/native_popups.h"

namespace {

using woodyard::NativePopups;

std::unique_ptr<engine::World> g_world;

// No dialogs are drawn: the bridge's answers are what is fuzzed, not its UI thread.
class NoDialogs final : public sdk::AndroidBridge {
 public:
  void RunOnUiThread(std::function<void()>) override {}
  int ShowDialog(const sdk::DialogSpec&, sdk::DialogListeners) override { return 0; }
  void ShowToast(const std::string&, bool) override {}
  std::optional<int> SdkInt() override { return 33; }
  std::optional<int> CheckSelfPermission(const std::string&) override { return 0; }
  bool RequestPermissions(const std::vector<std::string>&, int) override { return true; }
};
NoDialogs g_bridge;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Logger::SetConsoleEnabled(false);
  sdk::InstallAndroid(&g_bridge);
  g_world = std::make_unique<engine::World>();
  NativePopups::Bootstrap(*g_world);
  g_world->Step(1.0f / 60.0f);
  // The world goes before the engine's tables that were built after it (exit runs in reverse).
  std::atexit([] { g_world.reset(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string payload(reinterpret_cast<const char*>(data), size);
  auto [id, value] = NativePopups::SplitPayload(payload);
  if (!id.empty() && id.size() < payload.size() && payload[0] != '|') {
    Check(payload == id + "|" + value);
  } else {
    Check(id == payload && value.empty());
  }

  int alerts = 0, confirms = 0, prompts = 0;
  const std::string alertId = NativePopups::ShowAlert("t", "m", "OK", [&] { ++alerts; });
  const std::string confirmId =
      NativePopups::ShowConfirm("t", "m", "OK", "No", [&](bool) { ++confirms; });
  const std::string promptId =
      NativePopups::ShowPrompt("t", "h", "OK", "No", [&](bool, const std::string&) { ++prompts; });
  for (const char* method : {"OnAlertOk", "OnConfirmResult", "OnPromptResult"}) {
    engine::NativeMessages::Deliver(NativePopups::BridgeGoName, method, payload);
  }
  Check(alerts == (id == alertId ? 1 : 0));
  Check(confirms == (id == confirmId ? 1 : 0));
  Check(prompts == (id == promptId ? 1 : 0));
  NativePopups::Cancel(alertId);
  NativePopups::Cancel(confirmId);
  NativePopups::Cancel(promptId);
  return 0;
}
