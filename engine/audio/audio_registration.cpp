// Registry entries of the audio layer, the AudioClipRef field codec, and its process reset.
#include "engine/audio/audio_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/process_reset.h"

namespace engine {

bool FieldCodec<AudioClipRef>::Load(AudioClipRef& out, const Json& value, LoadContext&,
                                    std::string& error) {
  if (value.is_null()) {
    out = AudioClipRef();
    return true;
  }
  if (!value.is_string()) {
    error = "expected a clip name, got " + codec::Describe(value);
    return false;
  }
  // An unregistered name is kept: it plays with a default length and says so then.
  out = AudioClipRef(value.get<std::string>());
  return true;
}

Json FieldCodec<AudioClipRef>::Read(const AudioClipRef& value) {
  return value ? Json(value.name()) : Json();
}

void RegisterAudioComponents() {
  // What a new process would not remember: the play log and the mixer's settings.
  static const int kReset = ProcessReset::Register("Audio", [] {
    AudioLog::Clear();
    AudioMixer::Main().ResetToDefaults();
  });
  (void)kReset;

  ComponentRegistry::Get()
      .Register<AudioSource>("AudioSource")
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
      .Method("Play", [](AudioSource& s) { s.Play(); })
      .Method("Stop", [](AudioSource& s) { s.Stop(); })
      .Method("Pause", [](AudioSource& s) { s.Pause(); })
      .Method("UnPause", [](AudioSource& s) { s.UnPause(); })
      .Method("PlayOneShot", [](AudioSource& s, AudioClipRef clip,
                                float volumeScale) { s.PlayOneShot(clip, volumeScale); })
      .Derived("isPlaying", &AudioSource::isPlaying);
}

}  // namespace engine
