// ProgramUrlOpener: the desktop's UrlOpener. It starts a program (xdg-open by default) with the
// address as its one argument, through posix_spawnp and an argument vector, never a shell, so
// no character of the address is interpreted on the way. The child is reaped by a waiting thread
// of its own; the game does not wait for the browser.
#pragma once

#include <string>

#include "engine/device/url_opener.h"

namespace engine {

class ProgramUrlOpener : public UrlOpener {
 public:
  explicit ProgramUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

  bool Open(const std::string& url) override;

 private:
  std::string program_;
};

}  // namespace engine
