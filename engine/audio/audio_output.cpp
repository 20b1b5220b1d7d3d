// AudioOutput: the process's current output.
#include "engine/audio/audio_output.h"

#include "engine/audio/audio_mixer.h"

namespace engine {
namespace {
AudioOutput* g_current = nullptr;
}  // namespace

AudioOutput* AudioOutput::Current() {
  return g_current;
}

void AudioOutput::SetCurrent(AudioOutput* output) {
  if (output) AudioMixer::Main().SendGainsTo(*output);
  g_current = output;
}

}  // namespace engine
