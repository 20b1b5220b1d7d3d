// AudioSource: plays a clip through a mixer group. Headless nothing is heard: each play is written
// to the AudioLog, and isPlaying follows the clip's length on the real-time clock (audio ignores
// the time scale). A clip plays for length / |pitch| seconds; a looping one until stopped; a
// one-shot keeps the source "playing" until it ends too. Disabling the source stops it.
// While an AudioOutput is set, each play is also heard there: volume, mute and pitch are taken
// when the play starts, and the mixer group's gain follows the mixer.
#pragma once

#include <array>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // -3..3
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  std::string outputAudioMixerGroup;  // empty: the mixer's top group

  // Restarts the clip from its beginning. Ignored, with a log line, without a clip or while the
  // source is disabled.
  void Play();
  void Stop();  // one-shots too
  void Pause();
  void UnPause();
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
  static void PlayClipAtPoint(const AudioClipRef& oneShot, Vec3 position, float volume = 1.0f);

  bool isPlaying() const;
  // Seconds into the clip being played (wraps while looping).
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // One-shots still heard that Stop and Pause reach; an older one beyond these plays out.
  static constexpr size_t kOneShotVoices = 8;

  // Starts `played` on the current output; 0 without one.
  AudioOutput::Voice StartVoice(const AudioClipRef& played, float volumeScale, bool looping) const;
  void ForEachVoice(void (*apply)(AudioOutput&, AudioOutput::Voice)) const;

  double Elapsed() const;  // clip seconds since Play, pitch applied
  double ClipDuration() const;
  void Record(const AudioClipRef& played, float volumeScale, bool oneShot) const;

  bool playing_ = false;
  bool paused_ = false;
  double startedAt_ = 0;  // real time of Play, moved on by pauses
  double pausedAt_ = 0;
  double oneShotsUntil_ = 0;
  float playingLength_ = 0;  // the clip's length when Play started it
  AudioOutput::Voice voice_ = 0;
  std::array<AudioOutput::Voice, kOneShotVoices> oneShotVoices_{};
  size_t nextOneShot_ = 0;
};

}  // namespace engine
