// Shared fixture of the level, task, lock and region tests: the game fixture with every
// component registered, a panel queue, and template files written into the scratch folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/assets.h"
#include "engine/audio/audio_registration.h"
#include "engine/engine_components.h"
#include "engine/ui/ui_registration.h"
#include "game/core/game_manager.h"
#include "game/register_game.h"
#include "game/ui/panel_manager.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard::test {

class ProgressionTest : public GameTest {
 protected:
  ProgressionTest() {
    engine::Assets::Init();
    engine::RegisterEngineComponents();
    engine::RegisterUiComponents();
    engine::RegisterAudioComponents();
    RegisterGameComponents();
    managers = world().CreateObject("Managers");
    managers->AddComponent<GameManager>()->saveKeyPrefix = "R1";
    panels = managers->AddComponent<PanelManager>();
  }

  // Writes `json` as a template file in the scratch folder; returns its absolute path.
  std::string WriteTemplate(const std::string& name, const std::string& json) {
    std::filesystem::create_directories(dir_);
    const std::filesystem::path file = dir_ / (name + ".json");
    std::ofstream(file) << json;
    return file.string();
  }

  engine::GameObject* managers = nullptr;
  PanelManager* panels = nullptr;
};

}  // namespace woodyard::test
