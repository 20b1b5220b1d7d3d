// DefaultDataDir: where saves and preferences live unless --data-dir says otherwise.
#pragma once

#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/woodyard, else $HOME/.local/share/woodyard (relative XDG paths are ignored, as
// the XDG rules ask). Creates the folder; a failure is logged and the path still returned.
std::filesystem::path DefaultDataDir();

}  // namespace engine
