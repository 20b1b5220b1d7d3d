// Recorder: the `--record DIR` output of a run. DIR/log.txt gets every log line,
// DIR/analytics.jsonl one sent analytics event a line, DIR/sdk.jsonl one SDK call a line. Listeners
// see every line written, recording or not; the scenario runner's expect-event is one.
//
// Line shapes the readers rely on:
//   analytics: {"event": NAME, "params": {...}}
//   sdk:       {"sdk": NAME, "call": METHOD, ...}
//
// Thread-safe: SDK stand-ins write from their callback threads.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Recorder {
 public:
  static constexpr std::string_view kAnalytics = "analytics";
  static constexpr std::string_view kSdk = "sdk";

  // Creates DIR and starts the three files afresh, replacing an open recording. False with a log
  // line when a file cannot be created; listeners still work then.
  static bool Open(const std::filesystem::path& dir);
  static void Close();
  static bool IsOpen();
  // Whether a line written now would reach anyone (a file or a listener): callers that build a
  // line every frame skip the work when nobody reads it.
  static bool HasAudience();

  // `stream` is kAnalytics or kSdk; any other name is refused with a log line.
  static void Write(std::string_view stream, const nlohmann::json& line);

  // Listeners run under the recorder's lock on the writing thread: keep them short and never call
  // Write from one.
  using Listener = std::function<void(std::string_view stream, const nlohmann::json& line)>;
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

}  // namespace engine
