// ProcessReset: callbacks that put static state back as a fresh process would find it. The
// scenario runner's `restart` runs them after the old world is gone and the stores are closed,
// before the stores reopen and a new world starts; code that keeps static state registers one:
//
//   static const int kReset = engine::ProcessReset::Register("TutorialFlags", [] { g_flags = {};
//   });
#pragma once

#include <functional>
#include <string>

namespace engine {

class ProcessReset {
 public:
  using Callback = std::function<void()>;

  // Returns an id for Unregister; `name` shows in the log when a callback throws.
  static int Register(std::string name, Callback callback);
  static void Unregister(int id);
  // Runs every callback in registration order. A callback may register or unregister others;
  // those take effect from the next run.
  static void RunAll();
  static size_t Count();
};

}  // namespace engine
