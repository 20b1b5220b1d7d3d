// WindowPause: a hidden or minimised window is an app sent to the background, as on a phone.
// Hiding pauses the application (OnApplicationPause(true) to every component, which flushes the
// pending saves, and the sound device stops); while paused the client neither steps nor draws.
// Showing or restoring the window resumes it (OnApplicationPause(false)). Repeated events of one
// kind (minimised, then hidden) pause once.
#pragma once

#include <SDL.h>

#include "apps/woodyard/desktop/sdl_audio.h"
#include "apps/woodyard/game_process.h"

namespace woodyard::desktop {

class WindowPause {
 public:
  WindowPause(GameProcess& game, SdlAudio& audio) : game_(game), audio_(audio) {}

  void OnWindowEvent(const SDL_WindowEvent& event);
  bool paused() const { return paused_; }

 private:
  void Set(bool paused, const char* why);

  GameProcess& game_;
  SdlAudio& audio_;
  bool paused_ = false;
};

}  // namespace woodyard::desktop
