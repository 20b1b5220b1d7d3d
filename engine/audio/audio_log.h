// AudioLog: what played, in order, for tests and the scenario runner: one entry per Play,
// PlayOneShot and PlayClipAtPoint. Keeps the latest kCapacity entries. Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

struct AudioPlay {
  std::string clip;
  float volume = 1;  // the source's volume times the one-shot scale
  float pitch = 1;
  double time = 0;            // real time of the call
  float effectiveVolume = 1;  // after mute and the mixer group's gain
  bool oneShot = false;
  bool loop = false;
  std::string source;  // object name; empty for PlayClipAtPoint
  std::string group;   // mixer group
};

class AudioLog {
 public:
  static constexpr size_t kCapacity = 4096;

  static void Record(AudioPlay play);
  static const std::deque<AudioPlay>& Entries();
  static const AudioPlay* Last();  // null when empty
  static int Count(std::string_view clip);
  static void Clear();
};

}  // namespace engine
