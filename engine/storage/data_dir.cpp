// DefaultDataDir: the XDG data folder of the game.
#include "engine/storage/data_dir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

// Chooses and creates the game's data folder, and guards a data folder with an flock on a file
// inside it. DefaultDataDir and the lock are independent: Acquire takes any folder and does not
// create it. Between calls fd_ is the lock's whole state, non-negative while held and -1
// otherwise.
std::filesystem::path DefaultDataDir() {
  namespace fs = std::filesystem;
  fs::path dir;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) {
    dir = fs::path(xdg) / "woodyard";
  } else if (home && *home) {
    dir = fs::path(home) / ".local" / "share" / "woodyard";
  } else {
    std::error_code ec;
    // With the error_code overload a failed lookup gives an empty path instead of throwing, which
    // leaves the relative "woodyard-data".
    dir = fs::current_path(ec) / "woodyard-data";
    LogWarning("Storage: neither XDG_DATA_HOME nor HOME is set; using " + dir.string());
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec)
    LogError("Storage: cannot create the data folder " + dir.string() + " (" + ec.message() + ")");
  return dir;
}

DataDirLock::~DataDirLock() {
  Release();
}

bool DataDirLock::Acquire(const std::filesystem::path& dataDir) {
  // A second open of the same file would conflict with this object's own flock, so the old
  // descriptor goes first.
  Release();
  error_.clear();
  const std::filesystem::path file = dataDir / kFileName;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = "cannot open " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, because building the message may change errno.
    const int err = errno;
    error_ = err == EWOULDBLOCK ? "another process is using " + dataDir.string()
                                : "cannot lock " + file.string() + ": " + std::strerror(err);
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

void DataDirLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing drops the lock
  fd_ = -1;
}

}  // namespace engine
