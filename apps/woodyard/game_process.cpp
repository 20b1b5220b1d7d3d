// GameProcess: start-up and shutdown of the game on one data folder.
#include "apps/woodyard/game_process.h"

#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/assets/assets.h"
#include "engine/assets/build_list_scene_provider.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/application.h"
#include "engine/core/assets_location.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/random.h"
#include "engine/core/recorder.h"
#include "engine/core/startup_hooks.h"
#include "engine/device/device_info.h"
#include "engine/engine_components.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"
#include "game/register_game.h"

namespace woodyard {
namespace {

int g_applicationReset = 0;

// The build list's provider, counting the scene files that fail to load.
class CountingSceneProvider final : public engine::SceneProvider {
 public:
  explicit CountingSceneProvider(int& failures) : failures_(failures) {}
  int SceneCount() const override { return buildList_.SceneCount(); }
  std::string SceneNameAt(int buildIndex) const override {
    return buildList_.SceneNameAt(buildIndex);
  }
  int BuildIndexOf(std::string_view name) const override { return buildList_.BuildIndexOf(name); }
  std::string SceneFileAt(int buildIndex) const override {
    return buildList_.SceneFileAt(buildIndex);
  }
  bool Populate(const std::string& sceneFile, engine::Scene& scene) override {
    bool ok = buildList_.Populate(sceneFile, scene);
    if (!ok) ++failures_;
    return ok;
  }

 private:
  engine::BuildListSceneProvider buildList_;
  int& failures_;
};

bool ParseIndex(const std::string& text, int& index) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, index);
  return ec == std::errc() && ptr == end;
}

}  // namespace

void InitialiseProcess(const AppOptions& options) {
  if (!options.recordDir.empty()) engine::Recorder::Open(options.recordDir);
  // Beside the executable, installed, or the source tree: the binary may have moved.
  const std::filesystem::path& assets = engine::FindAssetsDir();
  engine::Assets::Init(assets);
  engine::Log("Assets from " + assets.string());
  // The clips the build synthesised: their lengths time the plays in every mode. An installed
  // game keeps them beside its assets; a build tree in its own folder.
  const std::filesystem::path installedSounds = assets.parent_path() / "sounds";
  engine::AudioClips::LoadFolder(
      std::filesystem::is_directory(installedSounds) ? installedSounds : WOODYARD_SOUNDS_DIR);
  // The device profile first: the desktop window then sets the real screen size over it.
  // A profile that cannot be read is logged and the engine's defaults stand in.
  if (options.deviceFile.empty()) {
    engine::DeviceInfo::LoadDefaultProfile(assets);
  } else {
    engine::DeviceInfo::LoadProfile(options.deviceFile);
  }
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  // The engine's own process-level switches, as a fresh start finds them.
  g_applicationReset = engine::ProcessReset::Register("Application", [] {
    engine::Application::ResetQuitRequest();
    engine::Application::SetFocused(true);
  });
}

void ShutdownProcess() {
  engine::ProcessReset::Unregister(g_applicationReset);
  engine::Recorder::Close();
}

GameProcess::GameProcess(const AppOptions& options) : options_(options) {}

GameProcess::~GameProcess() {
  Stop();
}

bool GameProcess::Start() {
  if (world_) return true;
  namespace fs = std::filesystem;
  if (options_.dataDir.empty()) {
    dataDir_ = engine::DefaultDataDir();
  } else {
    dataDir_ = fs::path(options_.dataDir);
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    // The stores then log and behave as closed; the game still runs on defaults.
    if (ec)
      engine::LogError("Cannot create the data folder " + dataDir_.string() + ": " + ec.message());
  }
  if (!dataDirLock_.Acquire(dataDir_)) {
    engine::LogError("Cannot start: " + dataDirLock_.error() +
                     " (is another Woodyard running on this data folder?)");
    return false;
  }
  engine::Preferences::Open(dataDir_);
  engine::SaveFile::Open(dataDir_);
  // The frame's saves commit together at its end (a kill never leaves half of them).
  engine::SaveFile::SetBatching(true);
  engine::Application::SetPersistentDataPath(dataDir_.string());
  engine::Random::InitState(options_.seed);
  engine::Log("Woodyard starting on the data folder " + dataDir_.string() + " (seed " +
              std::to_string(options_.seed) + ", start scene " +
              (options_.sceneFile.empty() ? options_.startScene : options_.sceneFile) + ")");

  world_ = std::make_unique<engine::World>();
  provider_ = std::make_unique<CountingSceneProvider>(sceneLoadFailures_);
  world_->SetSceneProvider(provider_.get());
  engine::StartupHooks::RunBeforeFirstScene(*world_);
  if (options_.adsTestPanel) {
    // Kept across scene loads, so it stays over every scene.
    if (engine::GameObject* panel =
            engine::Assets::InstantiateTemplate("templates/testing_ads.json"))
      engine::DontDestroyOnLoad(panel);
  }

  if (!options_.sceneFile.empty() && !fs::exists(options_.sceneFile)) {
    engine::LogError("Cannot start: no scene file '" + options_.sceneFile + "'");
    return false;
  }
  return holdStartScene_ || LoadStartScene();
}

bool GameProcess::LoadStartScene() {
  if (!world_) return false;
  if (!options_.sceneFile.empty()) return world_->LoadSceneFile(options_.sceneFile);
  int index = 0;
  bool queued = ParseIndex(options_.startScene, index) ? world_->LoadScene(index)
                                                       : world_->LoadScene(options_.startScene);
  if (!queued) engine::LogError("Cannot start: no start scene '" + options_.startScene + "'");
  return queued;
}

void GameProcess::Stop() {
  if (!world_) return;
  world_->Quit();
  world_.reset();
  provider_.reset();
  engine::SaveFile::Close();
  engine::Preferences::Close();
  dataDirLock_.Release();
}

void GameProcess::Kill() {
  if (!world_) return;
  engine::SaveFile::Close();
  engine::Preferences::Close();
  world_.reset();
  provider_.reset();
  engine::Preferences::Open(dataDir_);
  engine::SaveFile::Open(dataDir_);
}

bool GameProcess::Restart() {
  Stop();
  engine::ProcessReset::RunAll();
  return Start();
}

bool GameProcess::quitRequested() const {
  return engine::Application::quitRequested() || !world_ || world_->hasQuit();
}

}  // namespace woodyard
