// SoundManager: mixer switches and one-shot sound effects.
#include "game/core/sound_manager.h"

#include "game/core/settings_panel.h"

namespace woodyard {

void SoundManager::Awake() {
  // The newest manager takes over without a duplicate check, so the static calls act on the
  // current scene's audio source.
  instance = this;
}

void SoundManager::Start() {
  // SettingsPanel applies the same two values at its own start. Doing it here too covers a scene
  // without that panel, and the order of the two starts does not matter.
  SetSfx(SettingsPanel::IsSfxOn());
  SetMusic(SettingsPanel::IsMusicOn());
}

void SoundManager::PlaySfx(const engine::AudioClipRef& unlockSound, float vol, float pitch) {
  SoundManager* manager = instance.get();
  if (!manager) return;
  engine::AudioSource* source = manager->sfxAudioSource.get();
  if (!source) return;
  source->volume = vol;
  source->pitch = pitch;
  source->PlayOneShot(unlockSound);
}

void SoundManager::PlayButtonSound() {
  // Full volume and normal pitch are passed explicitly, replacing whatever an earlier effect left
  // on the shared source.
  if (SoundManager* manager = instance.get()) PlaySfx(manager->buttonSound, 1, 1);
}

void SoundManager::SetSfx(bool enable) {
  SetVolume(kSfxVolume, enable);
}
void SoundManager::SetMusic(bool enable) {
  SetVolume(kMusicVolume, enable);
}

void SoundManager::SetVolume(const char* parameter, bool enable) {
  SoundManager* manager = instance.get();
  if (!manager || !manager->audioMixer) return;
  // Off is a level of -80 dB rather than a stop, so sources keep playing and are heard again when
  // the level returns to 0 dB.
  manager->audioMixer->SetFloat(parameter, enable ? kOnDb : kOffDb);
}

}  // namespace woodyard
