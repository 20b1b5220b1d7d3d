// Shared fixture of the scene-core, currency and panel tests: a fresh process (static state reset),
// the preferences and the save file on a scratch folder, a world, and frame stepping.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"

namespace woodyard::test {

class GameTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  GameTest() {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("woodyard-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    engine::SaveFile::Close();
    engine::Preferences::Close();
    engine::ProcessReset::RunAll();
    engine::Preferences::Open(dir_);
    engine::SaveFile::Open(dir_);
    world_ = std::make_unique<engine::World>();
    engine::Logger::SetConsoleEnabled(false);  // the capture below sees every line
  }
  ~GameTest() override {
    world_.reset();
    engine::SaveFile::Close();
    engine::Preferences::Close();
    engine::ProcessReset::RunAll();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  engine::World& world() { return *world_; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Step(kFrame);
  }
  // Whole frames covering `seconds` of real time.
  void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-4f))); }

  // A new world on the same stores, as the next scene start of the same process (statics kept).
  void NextWorld() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::World> world_;
  // Every line, also those the ad layer's log filter keeps from the terminal.
  engine::LogCapture log_{true};
};

}  // namespace woodyard::test
