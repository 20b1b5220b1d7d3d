// DefaultDataDir: where saves and preferences live unless --data-dir says otherwise.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// $XDG_DATA_HOME/woodyard, else $HOME/.local/share/woodyard (relative XDG paths are ignored, as
// the XDG rules ask). Creates the folder; a failure is logged and the path still returned.
std::filesystem::path DefaultDataDir();

// An exclusive lock on a data folder (a lock file in it), held while the object lives: two
// processes on one folder would both play and both sell. The lock goes with the process, so a
// killed game never leaves the folder locked.
class DataDirLock {
 public:
  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  static constexpr const char* kFileName = "woodyard.lock";

  // False, with the reason in error(), when another holder has it or the file cannot be made.
  bool Acquire(const std::filesystem::path& dataDir);
  void Release();
  bool held() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

}  // namespace engine
