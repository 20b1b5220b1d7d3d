// Simulated SDK delivery, call records and settings.
#include "sdk/core/sim_support.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/recorder.h"

#ifndef WOODYARD_ASSETS_DIR
// Gives the simulated SDKs their callback delivery, call records and settings files. Deliver sends
// a callback either through the main-thread queue, delayed by frames, or on a new thread, delayed
// by seconds; those threads are kept so JoinForeign can wait for them. The shared thread list is
// locked by its own mutex. Without a build-time path, settings come from assets under the working
// directory.
#define WOODYARD_ASSETS_DIR "assets"
#endif

namespace sdk {
namespace {

struct ForeignThreads {
  std::mutex mutex;
  std::vector<std::thread> threads;
  ~ForeignThreads() { JoinAll(); }
  void JoinAll() {
    for (;;) {
      std::vector<std::thread> running;
      {
        std::lock_guard lock(mutex);
        if (threads.empty()) return;
        // Threads move out under the lock and are joined without it, because a running callback
        // may call Deliver, which needs the mutex.
        running.swap(threads);
      }
      // A callback may start another foreign callback; the loop joins that one too.
      for (std::thread& t : running) t.join();
    }
  }
};

ForeignThreads& Threads() {
  static ForeignThreads threads;
  return threads;
}

}  // namespace

// With frames 2, two drains only count down and the callback runs in the third; with 0 or less it
// runs in the next.
void PostAfterFrames(int frames, std::function<void()> callback) {
  if (frames <= 0) {
    engine::MainThreadQueue::Post(std::move(callback));
    return;
  }
  // Work posted while the queue drains waits for the next drain: one frame per repost.
  engine::MainThreadQueue::Post(
      [frames, cb = std::move(callback)]() mutable { PostAfterFrames(frames - 1, std::move(cb)); });
}

void Deliver(const Delivery& delivery, std::function<void()> callback) {
  if (delivery.thread == CallbackThread::Main) {
    PostAfterFrames(delivery.latencyFrames, std::move(callback));
    return;
  }
  // A negative latency counts as none; latencyFrames plays no part on this path.
  const double seconds = delivery.latencySeconds > 0 ? delivery.latencySeconds : 0.0;
  ForeignThreads& t = Threads();
  std::lock_guard lock(t.mutex);
  t.threads.emplace_back([seconds, cb = std::move(callback)] {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    cb();
  });
}

void JoinForeign() {
  Threads().JoinAll();
}

void RecordCall(std::string_view sdkName, std::string_view call, const nlohmann::json& arg,
                nlohmann::json extra) {
  if (!engine::Recorder::HasAudience()) return;
  nlohmann::json line = nlohmann::json::object();
  line["sdk"] = sdkName;
  line["call"] = call;
  if (!arg.is_null()) line["arg"] = arg;
  if (extra.is_object()) {
    // Extra keys go in last, so one named arg would replace the argument.
    for (auto it = extra.begin(); it != extra.end(); ++it) line[it.key()] = it.value();
  }
  engine::Recorder::Write(engine::Recorder::kSdk, line);
}

nlohmann::json LoadSettings(std::string_view file) {
  const std::filesystem::path path =
      std::filesystem::path(WOODYARD_ASSETS_DIR) / "sdk" / std::string(file);
  std::ifstream in(path);
  if (!in) {
    engine::LogWarning("SDK settings " + path.string() + " not found; built-in defaults used");
    return nlohmann::json::object();
  }
  // With exceptions off, bad JSON comes back as a discarded value, checked next.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::LogError("SDK settings " + path.string() +
                     " are not a JSON object; built-in defaults used");
    return nlohmann::json::object();
  }
  return j;
}

CallbackThread ParseThread(const nlohmann::json& value, CallbackThread fallback) {
  if (!value.is_string()) return fallback;
  if (value == "foreign") return CallbackThread::Foreign;
  if (value == "main") return CallbackThread::Main;
  // A string other than the two names also gives the fallback.
  return fallback;
}

}  // namespace sdk
