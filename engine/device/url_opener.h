// UrlOpener: opening a web address in the system browser. UrlOpener::OpenURL is the one entry
// point: it hands on only an https:// address made of plain URL characters, as one argument to
// the installed platform opener, and refuses anything else with a log line. Until a platform
// opener is installed (headless runs, scenarios, tests) an accepted address is only logged and
// recorded, so nothing outside the process starts. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  // Longer addresses are refused: no browser link needs more, and the argument stays small.
  static constexpr size_t kMaxLength = 2048;

  virtual ~UrlOpener() = default;

  // The platform's half: starts the system's browser on an address that passed the check. False
  // when it could not be started.
  virtual bool Open(const std::string& url) = 0;

  // False (logged) for a refused address or an opener that failed; true once the request was
  // recorded and, with an opener installed, handed to it.
  static bool OpenURL(const std::string& url);
  // "https://", a host, and only characters a URL may hold unescaped, minus the quote, dollar
  // and backslash a shell script on the way (xdg-open is one) could trip on.
  static bool IsAllowed(std::string_view url);

  // Null goes back to recording only.
  static void Install(std::unique_ptr<UrlOpener> opener);
  static bool HasOpener();
  // Every accepted address since the process started, in order.
  static const std::vector<std::string>& Requests();
};

}  // namespace engine
