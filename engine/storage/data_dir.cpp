// DefaultDataDir: the XDG data folder of the game.
#include "engine/storage/data_dir.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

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
    dir = fs::current_path(ec) / "woodyard-data";
    LogWarning("Storage: neither XDG_DATA_HOME nor HOME is set; using " + dir.string());
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec)
    LogError("Storage: cannot create the data folder " + dir.string() + " (" + ec.message() + ")");
  return dir;
}

}  // namespace engine
