/*
 * Holds the process-wide switches in one function-local static, created with its defaults on first
 * use. Setters only store a value, without a lock, and getters read it back. A quit request is
 * just a flag that stays up until ResetQuitRequest lowers it.
 */
#include "engine/core/application.h"

namespace engine {
namespace {
struct AppState {
  int targetFrameRate = -1;
  int vSyncCount = 1;
  bool quit = false;
  bool focused = true;
  std::string dataPath;
};
AppState& State() {
  static AppState s;
  return s;
}
}  // namespace

int Application::targetFrameRate() {
  return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  State().targetFrameRate = fps;
}
int Application::vSyncCount() {
  return State().vSyncCount;
}
void Application::SetVSyncCount(int count) {
  State().vSyncCount = count;
}
void Application::Quit() {
  State().quit = true;
}
bool Application::quitRequested() {
  return State().quit;
}
void Application::ResetQuitRequest() {
  State().quit = false;
}
// The reference points at the stored string itself, so a later SetPersistentDataPath changes what
// it shows.
const std::string& Application::persistentDataPath() {
  return State().dataPath;
}
void Application::SetPersistentDataPath(std::string path) {
  State().dataPath = std::move(path);
}
bool Application::isFocused() {
  return State().focused;
}
void Application::SetFocused(bool focused) {
  State().focused = focused;
}

}  // namespace engine
