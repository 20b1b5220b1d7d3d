/*
 * Keeps posted work in a mutex-guarded list until Drain runs it in posting order.
 */
#include "engine/core/main_thread_queue.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {
struct QueueState {
  std::mutex mutex;
  std::vector<std::function<void()>> pending;
  std::vector<std::function<void()>> running;
};
QueueState& State() {
  static QueueState s;
  return s;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
  QueueState& s = State();
  std::lock_guard lock(s.mutex);
  s.pending.push_back(std::move(action));
}

void MainThreadQueue::Drain() {
  QueueState& s = State();
  {
    std::lock_guard lock(s.mutex);
    if (s.pending.empty()) return;
    // Swapping under the lock lets the actions run without it, so an action can itself call Post.
    s.running.swap(s.pending);
  }
  for (auto& action : s.running) {
    try {
      action();
    } catch (const std::exception& e) {
      // A standard exception is logged and the remaining actions still run.
      LogException(std::string("Main-thread action failed: ") + e.what());
    }
  }
  // Left uncleared, these actions would be swapped back into the pending list and run again.
  s.running.clear();
}

size_t MainThreadQueue::Pending() {
  QueueState& s = State();
  std::lock_guard lock(s.mutex);
  return s.pending.size();
}

}  // namespace engine
