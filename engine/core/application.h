// Application: process-level switches the game reads and sets (frame pacing, quit, paths). The
// desktop frame loop paces frames to targetFrameRate (vsync off while one is set), else follows
// vSyncCount. Opening a web address is engine/device's UrlOpener.
#pragma once

#include <string>

namespace engine {

class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static int vSyncCount();
  static void SetVSyncCount(int count);
  // Asks the frame loop to end after this frame.
  static void Quit();
  static bool quitRequested();
  static void ResetQuitRequest();
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  static bool isFocused();
  static void SetFocused(bool focused);
};

}  // namespace engine
