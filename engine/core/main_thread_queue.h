// Main-thread queue: any thread posts work; the frame loop runs it on the main thread.
#pragma once

#include <functional>

namespace engine {

class MainThreadQueue {
 public:
  static void Post(std::function<void()> action);
  // Runs what was posted before the call; work posted meanwhile waits for the next drain.
  static void Drain();
  static size_t Pending();
};

}  // namespace engine
