// SoftwareMixer: voices over clip samples, bus gains, and the block mix for the device thread.
#include "engine/audio/software_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"

namespace engine {

SoftwareMixer::SoftwareMixer(int outputRate) : outputRate_(std::max(1, outputRate)) {
  // Bus 0 has the empty name, so a sound that names no bus lands on it through BusIndex.
  buses_.push_back({"", 1.0f});
}

void SoftwareMixer::AddClip(std::string name, int sampleRate, std::vector<float> samples) {
  std::lock_guard lock(mutex_);
  auto it = clips_.find(name);
  if (it != clips_.end()) {
    // Voices point into the map's Clip, so those using this one are freed before its samples are
    // swapped. Otherwise a voice's position could lie past the end of a shorter replacement.
    for (VoiceState& v : voices_) {
      if (v.clip == &it->second) v.id = 0;
    }
  } else {
    it = clips_.emplace(std::move(name), Clip{}).first;
  }
  it->second.rate = std::max(1, sampleRate);
  it->second.samples = std::move(samples);
}

int SoftwareMixer::LoadRegisteredClips() {
  int loaded = 0;
  // mutex_ is not held here: files are read and decoded without blocking Mix, and AddClip locks
  // only to store each result.
  for (const std::string& name : AudioClips::Names()) {
    const AudioClip* clip = AudioClips::Get(name);
    if (!clip || clip->file.empty()) continue;
    WavInfo info;
    std::vector<float> samples;
    std::string error;
    if (!ReadWav(clip->file, info, samples, error)) {
      LogWarning("Audio clip " + clip->file.string() + " cannot be played: " + error);
      continue;
    }
    AddClip(name, info.sampleRate, std::move(samples));
    ++loaded;
  }
  return loaded;
}

// The caller holds mutex_. Buses are only ever appended, so an index kept in a voice stays valid.
int SoftwareMixer::BusIndex(std::string_view name) {
  for (size_t i = 0; i < buses_.size(); ++i) {
    if (buses_[i].name == name) return static_cast<int>(i);
  }
  buses_.push_back({std::string(name), 1.0f});
  return static_cast<int>(buses_.size() - 1);
}

// Ids grow with each Play, so the smallest id is the oldest voice. Paused and fading voices count
// as busy too.
SoftwareMixer::VoiceState* SoftwareMixer::FreeSlot() {
  VoiceState* oldest = nullptr;
  VoiceState* oldestOneShot = nullptr;
  for (VoiceState& v : voices_) {
    if (v.id == 0) return &v;
    if (!oldest || v.id < oldest->id) oldest = &v;
    if (!v.loop && (!oldestOneShot || v.id < oldestOneShot->id)) oldestOneShot = &v;
  }
  // All busy: a sound that ends anyway gives way before a loop does.
  return oldestOneShot ? oldestOneShot : oldest;
}

AudioOutput::Voice SoftwareMixer::Play(const Sound& sound) {
  std::lock_guard lock(mutex_);
  auto it = clips_.find(sound.clip);
  if (it == clips_.end() || it->second.samples.empty()) return 0;
  // A slot is taken only after the clip check, so a play that fails never cuts off another voice.
  VoiceState& v = *FreeSlot();
  v = VoiceState{};
  v.id = nextId_++;
  v.clip = &it->second;
  // A 22050 Hz clip on a 44100 Hz output at pitch 1 steps 0.5 samples per frame; at pitch -2 it
  // steps 1.0, still forwards.
  v.step = static_cast<double>(it->second.rate) / outputRate_ *
           std::fabs(std::clamp(sound.pitch, -3.0f, 3.0f));
  v.gain = std::max(0.0f, sound.gain);
  v.bus = BusIndex(sound.bus);
  // Starting at the target gain keeps the first block from ramping.
  v.applied = v.gain * buses_[v.bus].gain;
  v.loop = sound.loop;
  return v.id;
}

void SoftwareMixer::Stop(Voice voice) {
  if (voice == 0) return;
  std::lock_guard lock(mutex_);
  for (VoiceState& v : voices_) {
    if (v.id != voice) continue;
    // Mix skips paused voices, so a fade would not advance and the slot would stay taken.
    if (v.paused) {
      v.id = 0;  // nothing is heard to fade out
    } else {
      v.stopping = true;
    }
  }
}

void SoftwareMixer::SetPaused(Voice voice, bool paused) {
  if (voice == 0) return;
  std::lock_guard lock(mutex_);
  for (VoiceState& v : voices_) {
    if (v.id == voice) v.paused = paused;
  }
}

void SoftwareMixer::SetBusGain(std::string_view bus, float gain) {
  std::lock_guard lock(mutex_);
  // A NaN gain would spread into every frame the bus touches, so non-finite values become silence.
  buses_[BusIndex(bus)].gain = std::isfinite(gain) ? std::max(0.0f, gain) : 0.0f;
}

int SoftwareMixer::activeVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const VoiceState& v) { return v.id != 0; }));
}

void SoftwareMixer::MixVoice(VoiceState& v, float* out, int frames) {
  const std::vector<float>& s = v.clip->samples;
  const double n = static_cast<double>(s.size());
  const float from = v.applied;
  // A change from 1.0 to 0.5 over a 4-frame block gives 0.875, 0.75, 0.625, 0.5, and the next
  // block starts from 0.5.
  const float to = v.gain * buses_[v.bus].gain;
  v.applied = to;
  if (v.step <= 0) return;  // a stalled clip makes no sound
  const float fadeStep = 1.0f / (kFadeSeconds * static_cast<float>(outputRate_));
  for (int f = 0; f < frames; ++f) {
    if (v.position >= n) {
      if (!v.loop) {
        v.id = 0;
        return;
      }
      // The remainder is kept so the loop stays in time: with 100 samples, position 100.5 wraps to
      // 0.5, not 0.
      v.position = std::fmod(v.position, n);
    }
    if (v.stopping) {
      v.fade -= fadeStep;
      if (v.fade <= 0) {
        v.id = 0;
        return;
      }
    }
    const auto i = static_cast<size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(i));
    // Past the last sample a loop blends towards its first one, while a one-shot holds its last
    // value.
    const float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : s[i]);
    const float sample = s[i] + (next - s[i]) * frac;
    const float gain = from + (to - from) * static_cast<float>(f + 1) / static_cast<float>(frames);
    const float value = sample * gain * v.fade;
    out[2 * f] += value;
    out[2 * f + 1] += value;
    v.position += v.step;
  }
}

void SoftwareMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  // MixVoice adds to the buffer, so it must start at zero.
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  std::lock_guard lock(mutex_);
  for (VoiceState& v : voices_) {
    if (v.id != 0 && !v.paused) MixVoice(v, out, frames);
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
