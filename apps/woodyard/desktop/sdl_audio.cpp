// SdlAudio: SDL's audio device over the engine's SoftwareMixer.
#include "apps/woodyard/desktop/sdl_audio.h"

#include "engine/audio/audio_output.h"

namespace woodyard::desktop {
namespace {
constexpr int kRate = 48000;
constexpr Uint16 kBlockFrames = 1024;  // about 21 ms a block at 48 kHz
}  // namespace

SdlAudio::~SdlAudio() {
  // The device thread stops first, then the mixer stops being anyone's output.
  if (device_) SDL_CloseAudioDevice(device_);
  if (mixer_ && engine::AudioOutput::Current() == mixer_.get()) {
    engine::AudioOutput::SetCurrent(nullptr);
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBlockFrames;
  want.callback = &SdlAudio::Pull;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts the format and channels if the device wants others; the mixer follows its rate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) {
    error = SDL_GetError();
    return false;
  }
  mixer_ = std::make_unique<engine::SoftwareMixer>(have.freq);
  clips_ = mixer_->LoadRegisteredClips();
  engine::AudioOutput::SetCurrent(mixer_.get());
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::SetPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

std::string SdlAudio::Describe() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string(driver ? driver : "?") + ", " +
         std::to_string(mixer_ ? mixer_->outputRate() : 0) + " Hz, " + std::to_string(clips_) +
         " clips";
}

void SdlAudio::Pull(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  if (!audio->mixer_) {
    SDL_memset(stream, 0, static_cast<size_t>(bytes));
    return;
  }
  audio->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace woodyard::desktop
