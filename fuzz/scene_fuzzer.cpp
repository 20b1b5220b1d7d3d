// Fuzz target: a scene file started through the game process, as `woodyard --scene-file` does.
// The input is the scene; every "\n@@\n" in it starts one more file (fuzz/t1.json, t2.json, ...)
// that the scene and each other may instance as templates.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "apps/woodyard/app_options.h"
#include "apps/woodyard/game_process.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 3;

struct Harness {
  fs::path root;  // this process's scratch folder
  fs::path assets;
  woodyard::AppOptions options;
};

Harness& State() {
  static Harness harness;
  return harness;
}

void Write(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Harness& h = State();
  // In memory where there is a RAM folder: every start opens both databases.
  const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
  h.root = base / ("woodyard-scene-fuzz-" + std::to_string(::getpid()));
  fs::remove_all(h.root);
  // The game's assets, seen through links, with a folder of the input's own files beside them.
  h.assets = h.root / "assets";
  fs::create_directories(h.assets / "fuzz");
  for (const auto& entry : fs::directory_iterator(WOODYARD_ASSETS_DIR)) {
    fs::create_directory_symlink(entry.path(), h.assets / entry.path().filename());
  }
  engine::Logger::SetConsoleEnabled(false);
  h.options.mode = woodyard::RunMode::Headless;
  h.options.dataDir = (h.root / "data").string();
  h.options.sceneFile = (h.assets / "fuzz" / "scene.json").string();
  woodyard::InitialiseProcess(h.options);
  engine::Assets::Init(h.assets);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Harness& h = State();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const fs::path dir = h.assets / "fuzz";
  fs::remove_all(dir);
  fs::create_directories(dir);
  size_t start = 0;
  for (int part = 0;; ++part) {
    const size_t cut = input.find("\n@@\n", start);
    const std::string_view text = input.substr(start, cut == input.npos ? input.npos : cut - start);
    Write(dir / (part == 0 ? std::string("scene.json") : "t" + std::to_string(part) + ".json"),
          text);
    if (cut == input.npos) break;
    start = cut + 4;
  }
  {
    woodyard::GameProcess game(h.options);
    if (game.Start()) {
      for (int i = 0; i < kFrames && !game.quitRequested(); ++i) game.Step();
    }
    game.Stop();
  }
  // As a new process would find it: caches of parsed files and every static the game keeps.
  engine::ProcessReset::RunAll();
  fs::remove_all(h.root / "data");
  return 0;
}
