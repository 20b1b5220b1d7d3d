// storage_writer: the child process of the kill-durability test. Opens the save file and the
// preferences store in the data folder given as argv[1] and writes as fast as it can, counting
// up from argv[2] (default 1). After each committed write it prints "<what> <key> <value>" on
// stdout, in one write call so that a kill never leaves half a line. It runs until killed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"

namespace {

struct Crate {
  static constexpr const char* kSaveTypeName = "Crate";
  int serial = 0;
  std::string label;
  std::vector<float> weights;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Crate, serial, label, weights)

constexpr size_t kListLength = 64;

Crate MakeCrate(int serial) {
  return Crate{serial,
               "crate-" + std::to_string(serial),
               {0.5f, static_cast<float>(serial), 1.25f, -2.0f, 3.5f, 0.125f, 8.0f, 9.75f}};
}

void Report(const char* what, const std::string& key, int value) {
  char line[128];
  int length = std::snprintf(line, sizeof(line), "%s %s %d\n", what, key.c_str(), value);
  if (write(STDOUT_FILENO, line, static_cast<size_t>(length)) != length) std::_Exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: storage_writer DATA_DIR [FIRST_VALUE]\n");
    return 2;
  }
  const std::string dataDir = argv[1];
  const int first = argc > 2 ? std::atoi(argv[2]) : 1;
  if (!engine::SaveFile::Open(dataDir) || !engine::Preferences::Open(dataDir)) return 3;

  for (int n = first;; ++n) {
    switch (n % 4) {
      case 0: {
        std::string key = "count" + std::to_string(n % 8);
        if (engine::SaveFile::Save(key, n)) Report("int", key, n);
        break;
      }
      case 1: {
        std::string key = "crate" + std::to_string(n % 3);
        if (engine::SaveFile::Save(key, MakeCrate(n))) Report("crate", key, n);
        break;
      }
      case 2: {
        // Large enough to span several pages, so that a torn commit would show.
        std::vector<Crate> crates(kListLength, MakeCrate(n));
        if (engine::SaveFile::Save("crates", crates)) Report("list", "crates", n);
        break;
      }
      case 3: {
        std::string key = "pref" + std::to_string(n % 5);
        if (engine::Preferences::SetInt(key, n)) Report("pref", key, n);
        break;
      }
    }
  }
}
