// GameProcess: what one start of the game sets up and its quit takes down: the data folder and
// the stores in it, the seeded random generator, the world with its scene provider and the start
// scene. `Restart` does both on the same data folder, as a new process would.
//
// The process-wide parts that a restart keeps (assets, sound clips, component registration, the
// recording) are set up once by InitialiseProcess and ended by ShutdownProcess.
#pragma once

#include <filesystem>
#include <memory>

#include "apps/woodyard/app_options.h"
#include "engine/core/world.h"
#include "engine/storage/data_dir.h"

namespace woodyard {

void InitialiseProcess(const AppOptions& options);
void ShutdownProcess();

class GameProcess {
 public:
  static constexpr float kFrameDelta = 1.0f / 60.0f;

  explicit GameProcess(const AppOptions& options);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // False with a log line when the start scene is not in the build list, or when another
  // process holds the data folder.
  bool Start();
  // Held, Start (and Restart) queue no start scene; LoadStartScene then queues it when wanted. A
  // scenario run holds it, so a scenario that begins by loading a scene starts the process
  // there, as `--scene` would, without a frame of the splash first.
  void HoldStartScene(bool hold) { holdStartScene_ = hold; }
  bool LoadStartScene();
  // OnApplicationQuit to everything, the world torn down, the stores closed.
  void Stop();
  // Stop, reset static state (engine::ProcessReset), then Start again.
  bool Restart();
  // Ends the process as a killed one ends: no quit or pause callbacks and nothing flushed. The
  // stores close before the world goes, so whatever its teardown writes is lost, and then open
  // again on the data folder as it was left, for checks until the next Start (or Restart).
  void Kill();

  bool running() const { return world_ != nullptr; }
  engine::World& world() { return *world_; }
  void Step() { world_->Step(kFrameDelta); }
  // The game asked to end (Application::Quit) or the world has quit.
  bool quitRequested() const;
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // Scene files that failed to load since the process began; a scenario's `scene` checks it.
  int sceneLoadFailures() const { return sceneLoadFailures_; }

 private:
  const AppOptions& options_;
  std::filesystem::path dataDir_;
  engine::DataDirLock dataDirLock_;
  int sceneLoadFailures_ = 0;
  bool holdStartScene_ = false;
  std::unique_ptr<engine::SceneProvider> provider_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace woodyard
