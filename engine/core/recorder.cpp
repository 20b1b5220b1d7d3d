// Recorder: jsonl files and in-memory listeners for analytics events and SDK calls.
#include "engine/core/recorder.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct RecorderState {
  std::mutex mutex;
  File analytics;
  File sdk;
  std::unique_ptr<LogFileSink> log;
  int nextId = 1;
  std::vector<std::pair<int, Recorder::Listener>> listeners;
};

RecorderState& State() {
  static RecorderState state;
  return state;
}

File OpenFile(const std::filesystem::path& path) {
  File f(std::fopen(path.c_str(), "w"));
  if (!f) LogError("Recorder: cannot create " + path.string());
  return f;
}

}  // namespace

bool Recorder::Open(const std::filesystem::path& dir) {
  // Closes the old files before the same paths may be truncated and written again. It also means a
  // failed Open leaves no earlier recording running.
  Close();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    LogError("Recorder: cannot create the folder " + dir.string() + " (" + ec.message() + ")");
    return false;
  }
  // Opened outside the lock: a failure logs, and the log sink may be this recorder's own.
  File analytics = OpenFile(dir / "analytics.jsonl");
  File sdk = OpenFile(dir / "sdk.jsonl");
  auto log = std::make_unique<LogFileSink>((dir / "log.txt").string());
  // Success needs all three files, but those that did open are installed below even when this is
  // false, so a partial recording goes on until Close.
  bool ok = analytics && sdk && log->IsOpen();
  if (!log->IsOpen()) LogError("Recorder: cannot create " + (dir / "log.txt").string());
  RecorderState& s = State();
  std::lock_guard lock(s.mutex);
  s.analytics = std::move(analytics);
  s.sdk = std::move(sdk);
  s.log = std::move(log);
  return ok;
}

void Recorder::Close() {
  RecorderState& s = State();
  // Declared outside the block so that the sink outlives the lock scope.
  std::unique_ptr<LogFileSink> log;
  {
    std::lock_guard lock(s.mutex);
    s.analytics.reset();
    s.sdk.reset();
    log = std::move(s.log);
  }
  // The sink takes the logger's lock when it goes; never while holding ours.
  log.reset();
}

bool Recorder::IsOpen() {
  RecorderState& s = State();
  std::lock_guard lock(s.mutex);
  return s.analytics || s.sdk || s.log;
}

bool Recorder::HasAudience() {
  RecorderState& s = State();
  std::lock_guard lock(s.mutex);
  // The log sink isn't counted, unlike in IsOpen, because Write never sends a line there.
  return s.analytics || s.sdk || !s.listeners.empty();
}

void Recorder::Write(std::string_view stream, const nlohmann::json& line) {
  // After this check the stream is one of two, so the file choice below can treat anything but
  // kAnalytics as kSdk.
  if (stream != kAnalytics && stream != kSdk) {
    LogWarning("Recorder: unknown stream '" + std::string(stream) + "'");
    return;
  }
  // Replace bad UTF-8 rather than throw: a recording never stops the game.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The lock is taken only after the line is serialized, so threads don't wait for each other's
  // formatting.
  RecorderState& s = State();
  std::lock_guard lock(s.mutex);
  std::FILE* f = stream == kAnalytics ? s.analytics.get() : s.sdk.get();
  if (f) {
    std::fprintf(f, "%s\n", text.c_str());
    // Flushed after every line so that lines already written aren't left in the stdio buffer if
    // the process crashes.
    std::fflush(f);
  }
  // The mutex isn't recursive, so a listener must not call back into any Recorder function that
  // locks, AddListener and RemoveListener included.
  for (auto& [id, listener] : s.listeners) listener(stream, line);
}

int Recorder::AddListener(Listener listener) {
  RecorderState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

// Waits for a Write in progress on another thread, so once this returns the listener is no longer
// running and whatever it captured may be released.
void Recorder::RemoveListener(int id) {
  RecorderState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
