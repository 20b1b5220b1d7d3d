// SoftwareMixer: an AudioOutput that mixes its voices into interleaved stereo float frames, for a
// sound device to pull. Clips are mono samples at their own rate; each voice steps through its
// clip at clip rate / output rate × |pitch| (linear interpolation), wraps when looping, and is
// scaled by its gain times its bus's gain. Gain changes ramp over one mixed block and a stopped
// voice fades out over kFadeSeconds, so neither clicks.
//
// Threads: Mix runs on the device's audio thread; everything else on the main thread. One mutex
// guards the voices; Mix allocates nothing and holds it for one block.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_output.h"

namespace engine {

class SoftwareMixer final : public AudioOutput {
 public:
  static constexpr int kMaxVoices = 32;
  static constexpr float kFadeSeconds = 0.005f;

  explicit SoftwareMixer(int outputRate);

  int outputRate() const { return outputRate_; }

  // Mono samples in -1..1 at `sampleRate`; replaces (and stops) a clip of the same name.
  void AddClip(std::string name, int sampleRate, std::vector<float> samples);
  // Reads every registered clip that has a file (AudioClips::LoadFolder); a file that fails is
  // logged and left silent. Returns the number read.
  int LoadRegisteredClips();

  Voice Play(const Sound& sound) override;
  void Stop(Voice voice) override;
  void SetPaused(Voice voice, bool paused) override;
  void SetBusGain(std::string_view bus, float gain) override;

  // Writes `frames` stereo frames (left, right) to `out`. Audio thread.
  void Mix(float* out, int frames);

  int activeVoices() const;

 private:
  struct Clip {
    int rate = 0;
    std::vector<float> samples;
  };
  struct Bus {
    std::string name;
    float gain = 1.0f;
  };
  struct VoiceState {
    Voice id = 0;  // 0: a free slot
    const Clip* clip = nullptr;
    double position = 0;  // in clip samples
    double step = 0;      // clip samples per output frame
    float gain = 1.0f;
    float applied = 1.0f;  // the gain at the end of the last block, voice and bus
    float fade = 1.0f;     // 1 while playing, down to 0 once stopped
    int bus = 0;
    bool loop = false;
    bool paused = false;
    bool stopping = false;
  };

  int BusIndex(std::string_view name);  // adds an unknown bus at unity gain
  VoiceState* FreeSlot();
  void MixVoice(VoiceState& v, float* out, int frames);

  const int outputRate_;
  mutable std::mutex mutex_;
  std::map<std::string, Clip, std::less<>> clips_;  // node-based: voices point into it
  std::vector<Bus> buses_;
  std::array<VoiceState, kMaxVoices> voices_{};
  Voice nextId_ = 1;
};

}  // namespace engine
