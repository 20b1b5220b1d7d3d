// SoundManager: the scene's sound-effect and music switches on the audio mixer, and the one-shot
// call every sound effect of the game goes through. All of it is static and does nothing while
// the scene has no manager.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace woodyard {

class SoundManager : public engine::Component {
 public:
  static constexpr const char* kSfxVolume = "SfxVol";
  static constexpr const char* kMusicVolume = "MusicVol";
  static constexpr float kOnDb = 0.0f;
  static constexpr float kOffDb = -80.0f;

  static inline engine::Ref<SoundManager> instance;

  // The process has one mixer, which exposes both volume parameters; tests may point this at
  // another one.
  engine::AudioMixer* audioMixer = &engine::AudioMixer::Main();
  engine::Ref<engine::AudioSource> sfxAudioSource;  // every sound effect plays on this source
  engine::AudioClipRef buttonSound;

  // Sets the shared source's volume and pitch (they stay for later plays), then plays the clip
  // once on it.
  static void PlaySfx(const engine::AudioClipRef& unlockSound, float vol, float pitch);
  static void PlayButtonSound();
  static void SetSfx(bool enable);
  static void SetMusic(bool enable);

  void Awake() override;
  void Start() override;

 private:
  static void SetVolume(const char* parameter, bool enable);
};

}  // namespace woodyard
