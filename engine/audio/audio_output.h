// AudioOutput: where sources send the sounds they play. The engine opens no sound device: the
// desktop client sets an output (a SoftwareMixer that SDL's audio device pulls from), and while
// none is set (headless runs, scenarios, tests) sources only keep time and write the AudioLog.
//
// A voice is one playing sound. Its gain is the source's part (volume, mute, one-shot scale);
// the mixer group's gain is the bus's, set by the main AudioMixer whenever one of its exposed
// parameters changes, so a playing loop follows "MusicVol" at once. Voice ids are never reused:
// an id kept after its sound ended addresses nothing. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class AudioOutput {
 public:
  using Voice = uint64_t;  // 0: no voice

  struct Sound {
    std::string_view clip;
    float gain = 1.0f;  // linear, without the bus
    float pitch = 1.0f;
    bool loop = false;
    std::string_view bus;  // the mixer group; "" the top group
  };

  virtual ~AudioOutput() = default;

  // 0 when the clip cannot be heard (no samples for it).
  virtual Voice Play(const Sound& sound) = 0;
  // Unknown or ended voices are ignored.
  virtual void Stop(Voice voice) = 0;
  virtual void SetPaused(Voice voice, bool paused) = 0;
  // Linear gain of a mixer group through its parents.
  virtual void SetBusGain(std::string_view bus, float gain) = 0;

  // Null while nothing is heard.
  static AudioOutput* Current();
  // Hands the main mixer's group gains to `output` first. Null detaches.
  static void SetCurrent(AudioOutput* output);
};

}  // namespace engine
