// ProcessReset: the registry of static-state reset callbacks.
#include "engine/core/process_reset.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Entry {
  int id;
  std::string name;
  ProcessReset::Callback callback;
};

struct ResetState {
  std::mutex mutex;
  // Ids only count up and aren't reused when an entry goes, so unregistering twice can't remove a
  // newer callback.
  int nextId = 1;
  std::vector<Entry> entries;
};

// Built on first use, because callbacks register from static initializers that may run before this
// file's own statics are set up.
ResetState& State() {
  static ResetState state;
  return state;
}

}  // namespace

int ProcessReset::Register(std::string name, Callback callback) {
  ResetState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.entries.push_back({id, std::move(name), std::move(callback)});
  return id;
}

void ProcessReset::Unregister(int id) {
  ResetState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.entries, [id](const Entry& e) { return e.id == id; });
}

void ProcessReset::RunAll() {
  std::vector<Entry> entries;
  {
    // A copy, so callbacks may register or unregister without deadlock.
    std::lock_guard lock(State().mutex);
    entries = State().entries;
  }
  for (const Entry& e : entries) {
    // Calling an empty std::function would throw and log a failure, so empty callbacks are
    // skipped.
    if (!e.callback) continue;
    // Caught per callback, so one std::exception doesn't keep the later callbacks from running.
    try {
      e.callback();
    } catch (const std::exception& ex) {
      LogException("Process reset '" + e.name + "' failed: " + ex.what());
    }
  }
}

size_t ProcessReset::Count() {
  std::lock_guard lock(State().mutex);
  return State().entries.size();
}

}  // namespace engine
