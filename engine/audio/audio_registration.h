// Registers the audio components (AudioSource) with the component registry.
#pragma once

namespace engine {

void RegisterAudioComponents();

}  // namespace engine
