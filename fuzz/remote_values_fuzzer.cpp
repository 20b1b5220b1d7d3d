// Fuzz target: the remote values reader. The input, when it is a JSON object, is served as the
// remote configuration (key to value), fetched, activated and read into the typed values.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/process_reset.h"
#include "sdk/remoteconfig/simulated_remote_config.h"
#include "services/ads/tova_remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Logger::SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;
  const auto json = nlohmann::json::parse(
      std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
  if (!json.is_object()) return 0;
  engine::ProcessReset::RunAll();
  auto& remote = sdk::SimulatedRemoteConfig::Get();
  for (const auto& [key, value] : json.items()) remote.Serve(key, value);
  remote.FetchAsync(0.0, [](sdk::TaskState) {});
  for (int i = 0; i < 4; ++i) engine::MainThreadQueue::Drain();
  remote.ActivateAsync([](bool) {});
  for (int i = 0; i < 4; ++i) engine::MainThreadQueue::Drain();
  woodyard::TovaRemoteConfig::FetchRemoteVariables();
  return 0;
}
