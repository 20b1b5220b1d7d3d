// ProgramUrlOpener: posix_spawnp with an argument vector, and a thread that reaps the child.
#include "engine/device/program_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

bool ProgramUrlOpener::Open(const std::string& url) {
  // posix_spawnp takes char* const[]; neither string is written through these pointers.
  char* const argv[] = {const_cast<char*>(program_.c_str()), const_cast<char*>(url.c_str()),
                        nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    LogWarning("OpenURL: could not start " + program_ + " (" + std::strerror(rc) + ")");
    return false;
  }
  // Without a wait the finished opener would stay a zombie for the rest of the game.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
