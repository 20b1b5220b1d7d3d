// FindAssetsDir: where the assets folder (scenes/, templates/, data/, sdk/) is, so the executable
// can move. Looked for in this order, taking the first folder that has a scenes/ folder:
//   1. <executable's folder>/assets                      a copied or unpacked build
//   2. <executable's folder>/../share/woodyard/assets    an installed one (cmake --install)
//   3. the source tree the build was made from           development, running from build/
// Found once per process; the result is the last candidate when none has scenes/, so the log
// lines of a missing scene name that folder.
#pragma once

#include <filesystem>

namespace engine {

const std::filesystem::path& FindAssetsDir();

}  // namespace engine
