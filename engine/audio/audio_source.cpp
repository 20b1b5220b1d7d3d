// AudioSource: play state over the real-time clock, the log entries it writes, and the voices it
// starts on the audio output.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_log.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Works out play state from timestamps on the unscaled clock instead of ticking: Play notes a
// start time, and isPlaying and time compare it with now. Starting a sound also writes a log entry
// and, when an output is set, starts a voice there; the timing does not depend on the output.
// Pausing freezes the elapsed time, and UnPause shifts the start time to make up for the gap.
// Stop, also run on disable and destroy, clears the state and the voice ids.
double Now() {
  return Time::unscaledTimeAsDouble();
}
float ClampedPitch(float pitch) {
  return std::clamp(pitch, -3.0f, 3.0f);
}

// Real seconds a clip of `length` lasts at `pitch`; a stalled clip never ends.
double Duration(float length, float pitch) {
  // Direction is dropped for timing: pitch -4 clamps to -3, so a 6 s clip lasts 2 s.
  float speed = std::fabs(ClampedPitch(pitch));
  if (speed < 1e-6f) return std::numeric_limits<double>::infinity();
  return static_cast<double>(length) / speed;
}

}  // namespace

AudioOutput::Voice AudioSource::StartVoice(const AudioClipRef& played, float volumeScale,
                                           bool looping) const {
  AudioOutput* output = AudioOutput::Current();
  if (!output) return 0;
  AudioOutput::Sound sound;
  sound.clip = played.name();
  // The group's gain is left out because the output applies it per bus. Only volume is capped at
  // 1: volume 0.5 with scale 3 gives 1.5.
  sound.gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, volumeScale);
  sound.pitch = ClampedPitch(pitch);
  sound.loop = looping;
  // An unknown group plays through the top one, as GroupGain counts it.
  if (AudioMixer::Main().HasGroup(outputAudioMixerGroup)) sound.bus = outputAudioMixerGroup;
  return output->Play(sound);
}

void AudioSource::ForEachVoice(void (*apply)(AudioOutput&, AudioOutput::Voice)) const {
  AudioOutput* output = AudioOutput::Current();
  if (!output) return;
  if (voice_) apply(*output, voice_);
  for (AudioOutput::Voice v : oneShotVoices_) {
    if (v) apply(*output, v);
  }
}

void AudioSource::Record(const AudioClipRef& played, float volumeScale, bool oneShot) const {
  AudioPlay play;
  play.clip = played.name();
  play.volume = std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, volumeScale);
  play.pitch = ClampedPitch(pitch);
  play.time = Now();
  // Unlike the voice's gain this includes the group: volume 0.5 in a group at -20 dB logs 0.05.
  play.effectiveVolume =
      mute ? 0.0f : play.volume * AudioMixer::Main().GroupGain(outputAudioMixerGroup);
  play.oneShot = oneShot;
  play.loop = loop && !oneShot;
  play.source = name();
  play.group = outputAudioMixerGroup;
  AudioLog::Record(std::move(play));
}

void AudioSource::Play() {
  if (!clip) {
    LogWarning("AudioSource on '" + name() + "' has no clip to play");
    return;
  }
  if (!isActiveAndEnabled()) {
    LogWarning("AudioSource on '" + name() + "' is disabled and cannot play " + clip.name());
    return;
  }
  playing_ = true;
  paused_ = false;
  startedAt_ = Now();
  playingLength_ = clip.length();
  Record(clip, 1.0f, false);
  // The old voice must stop before its id is overwritten, or a loop would play on with its id
  // lost. One-shots are left running.
  if (AudioOutput* output = AudioOutput::Current()) output->Stop(voice_);
  voice_ = StartVoice(clip, 1.0f, loop);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  oneShotsUntil_ = 0;
  ForEachVoice([](AudioOutput& output, AudioOutput::Voice v) { output.Stop(v); });
  voice_ = 0;
  oneShotVoices_.fill(0);
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  pausedAt_ = Now();
  ForEachVoice([](AudioOutput& output, AudioOutput::Voice v) { output.SetPaused(v, true); });
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // Started at 10, paused at 12, resumed at 15: the start becomes 13, so elapsed time carries on
  // from 2.
  startedAt_ += Now() - pausedAt_;
  ForEachVoice([](AudioOutput& output, AudioOutput::Voice v) { output.SetPaused(v, false); });
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot) {
    LogWarning("AudioSource on '" + name() + "': PlayOneShot was called without a clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    LogWarning("AudioSource on '" + name() + "' is disabled and cannot play " + oneShot.name());
    return;
  }
  // Keeps the latest end: a 3 s shot at time 0 still counts until 3 after a 0.5 s shot at time 1.
  oneShotsUntil_ = std::max(oneShotsUntil_, Now() + Duration(oneShot.length(), pitch));
  Record(oneShot, volumeScale, true);
  // A voice of 0 takes no slot, so sounds that cannot be heard do not push out ids that Stop
  // needs.
  if (AudioOutput::Voice v = StartVoice(oneShot, volumeScale, false)) {
    oneShotVoices_[nextOneShot_] = v;
    nextOneShot_ = (nextOneShot_ + 1) % kOneShotVoices;
  }
}

void AudioSource::PlayClipAtPoint(const AudioClipRef& oneShot, Vec3 /*position*/, float volume) {
  if (!oneShot) {
    LogWarning("PlayClipAtPoint was called without a clip");
    return;
  }
  AudioPlay play;
  play.clip = oneShot.name();
  play.volume = std::clamp(volume, 0.0f, 1.0f);
  play.time = Now();
  play.effectiveVolume = play.volume * AudioMixer::Main().GroupGain("");
  play.oneShot = true;
  if (AudioOutput* output = AudioOutput::Current()) {
    AudioOutput::Sound sound;
    sound.clip = play.clip;
    sound.gain = play.volume;
    output->Play(sound);
  }
  // Moved only now, because sound.clip above is a view into play.clip.
  AudioLog::Record(std::move(play));
}

double AudioSource::ClipDuration() const {
  return Duration(clip.length(), pitch);
}

double AudioSource::Elapsed() const {
  double until = paused_ ? pausedAt_ : Now();
  return std::max(0.0, until - startedAt_);
}

bool AudioSource::isPlaying() const {
  if (!paused_ && Now() < oneShotsUntil_) return true;
  if (!playing_ || paused_) return false;
  // playing_ stays set after a clip runs out; its end is found here by comparing times.
  return loop || Elapsed() < ClipDuration();
}

float AudioSource::time() const {
  if (!playing_) return 0;
  double length = playingLength_;
  double t = Elapsed() * std::fabs(ClampedPitch(pitch));
  if (length <= 0) return 0;
  // A 2 s clip at pitch 1.5 has t = 3 after 2 s: looping reads 1, otherwise 2.
  return static_cast<float>(loop ? std::fmod(t, length) : std::min(t, length));
}

void AudioSource::OnEnable() {
  // The clip test avoids Play's warning for a source that has no clip.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();  // its voices must not outlive it
}

}  // namespace engine
