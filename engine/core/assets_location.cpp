// FindAssetsDir: the executable's own path from /proc, then the candidates beside it.
#include "engine/core/assets_location.h"

#include <system_error>

#ifndef WOODYARD_ASSETS_DIR
#define WOODYARD_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

// With an error_code, a link that cannot be read gives an empty path instead of an exception, and
// Find then skips both candidates beside the executable.
std::filesystem::path ExecutableDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : exe.parent_path();
}

// A missing or unreadable folder counts as no, without throwing.
bool HasScenes(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir / "scenes", ec);
}

std::filesystem::path Find() {
  const std::filesystem::path sourceTree = WOODYARD_ASSETS_DIR;
  if (const std::filesystem::path exeDir = ExecutableDir(); !exeDir.empty()) {
    for (const std::filesystem::path& dir :
         {exeDir / "assets", exeDir.parent_path() / "share" / "woodyard" / "assets"}) {
      if (HasScenes(dir)) return dir.lexically_normal();
    }
  }
  // Returned without a HasScenes check.
  return sourceTree;
}

}  // namespace

const std::filesystem::path& FindAssetsDir() {
  // The search runs on the first call only; folders that appear later are not noticed.
  static const std::filesystem::path dir = Find();
  return dir;
}

}  // namespace engine
