// SdlAudio: the desktop's sound. SDL's audio device pulls stereo float frames from the engine's
// SoftwareMixer, which is the process's AudioOutput while this lives. Without a device (no sound
// server, SDL_AUDIODRIVER naming none) the game plays on silently, as headless.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/software_mixer.h"

namespace woodyard::desktop {

class SdlAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // False, with the reason in `error`, when no device opens.
  bool Open(std::string& error);
  // The device stops pulling while the application is paused, and goes on where it was.
  void SetPaused(bool paused);
  // "disk, 48000 Hz, 14 clips" for the log.
  std::string Describe() const;

 private:
  static void Pull(void* self, Uint8* stream, int bytes);

  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<engine::SoftwareMixer> mixer_;
  int clips_ = 0;
};

}  // namespace woodyard::desktop
