// WindowPause: window visibility as the application's pause.
#include "apps/woodyard/desktop/window_pause.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace woodyard::desktop {

void WindowPause::OnWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      Set(true, "minimised");
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      Set(true, "hidden");
      break;
    case SDL_WINDOWEVENT_RESTORED:
      Set(false, "restored");
      break;
    case SDL_WINDOWEVENT_SHOWN:
      Set(false, "shown");
      break;
    default:
      break;
  }
}

void WindowPause::Set(bool paused, const char* why) {
  if (paused == paused_) return;
  paused_ = paused;
  engine::Log(std::string("Window ") + why + ": the application " +
              (paused ? "pauses" : "resumes"));
  engine::Application::SetFocused(!paused);
  // Sound stops before the game hears of the pause, and starts after it has resumed.
  if (paused) audio_.SetPaused(true);
  game_.world().SendApplicationPause(paused);
  if (!paused) audio_.SetPaused(false);
}

}  // namespace woodyard::desktop
