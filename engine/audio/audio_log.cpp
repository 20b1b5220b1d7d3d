// AudioLog: the bounded record of what played.
#include "engine/audio/audio_log.h"

#include <algorithm>

namespace engine {
namespace {
// Holds the entries in one function-local deque that the methods reach through Log().
std::deque<AudioPlay>& Log() {
  static std::deque<AudioPlay> entries;
  return entries;
}
}  // namespace

void AudioLog::Record(AudioPlay play) {
  auto& log = Log();
  // Dropping the oldest entry before the push keeps the size at 4096 or less; a pointer from Last
  // stays valid until its own entry is dropped or cleared.
  if (log.size() >= kCapacity) log.pop_front();
  log.push_back(std::move(play));
}

const std::deque<AudioPlay>& AudioLog::Entries() {
  return Log();
}

const AudioPlay* AudioLog::Last() {
  return Log().empty() ? nullptr : &Log().back();
}

int AudioLog::Count(std::string_view clip) {
  return static_cast<int>(std::count_if(Log().begin(), Log().end(),
                                        [clip](const AudioPlay& p) { return p.clip == clip; }));
}

void AudioLog::Clear() {
  Log().clear();
}

}  // namespace engine
