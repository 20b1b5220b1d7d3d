// Application: process-level switches the game reads and sets (frame rate, quit, URLs, paths).
#pragma once

#include <string>
#include <vector>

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
  // No browser here: the URL is logged and remembered for tests.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& openedUrls();
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  static bool isFocused();
  static void SetFocused(bool focused);
};

}  // namespace engine
