// Shared fixture of the production tests: a world with the save file on a fresh temporary folder,
// a GameManager for region "R1" with an item database (log, plank, stone, money), and pool
// templates for those items built in code.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_ref.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/pool/object_pool.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"
#include "game/core/game_manager.h"
#include "game/production/choppable_resource.h"
#include "game/production/money_resource.h"
#include "game/production/resource.h"
#include "game/production/resource_database.h"
#include "game/production/stacker.h"

namespace woodyard::production_test {

// Builds the small in-memory game that the production tests run in. ProductionTest opens a private
// save folder through TempDataDir, makes four definitions with MakeDefinition, puts them in a
// database on the GameManager and registers a pool factory for each item template. Tests then
// create objects with MakeStacker and Spawn and move time on with Frames or Seconds, which step
// the world by fixed sixtieths of a second. The save file, preferences, pool templates and console
// switch are reached through static calls, so set-up and tear-down have to bracket each test.
inline ResourceDataRef MakeDefinition(std::string id, std::string templateFile, int value,
                                      engine::Color color, bool tint = true) {
  auto definition = std::make_shared<ResourceDataSO>();
  definition->id = std::move(id);
  definition->resourcePrefab = engine::TemplateRef(std::move(templateFile));
  definition->value = value;
  definition->color = color;
  definition->setColorOnSpawn = tint;
  return ResourceDataRef(definition, "test", nullptr);
}

class TempDataDir {
 public:
  TempDataDir() {
    static std::atomic<int> counter{0};
    // Process id plus a per-process counter keeps folders apart: in process 812 the first fixture
    // gets woodyard-production-812-0 and the second woodyard-production-812-1.
    path_ = std::filesystem::temp_directory_path() /
            ("woodyard-production-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A folder left by an earlier process with the same id would bring old saves into the test.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    engine::SaveFile::Open(path_);
    engine::Preferences::Open(path_);
  }
  ~TempDataDir() {
    // Both stores are closed before their folder is deleted.
    engine::SaveFile::Close();
    engine::Preferences::Close();
    // The error_code overload reports failure without throwing, which matters because an exception
    // leaving a destructor ends the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would close the stores and delete the folder while the first object still uses them.
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

 private:
  std::filesystem::path path_;
};

class ProductionTest : public ::testing::Test {
 protected:
  ProductionTest() {
    engine::Logger::SetConsoleEnabled(false);
    logDef = MakeDefinition("Log", "templates/log.json", 4, {0.55f, 0.35f, 0.2f, 1});
    plankDef = MakeDefinition("Plank", "templates/plank.json", 7, {0.9f, 0.75f, 0.5f, 1});
    stoneDef = MakeDefinition("Stone", "templates/stone.json", 3, {0.5f, 0.5f, 0.5f, 1});
    moneyDef = MakeDefinition("Money", "templates/money.json", 10, {0.3f, 0.8f, 0.3f, 1}, false);
    database = std::make_shared<ResourceDatabase>();
    database->ResourceDataSos = {logDef, plankDef, stoneDef, moneyDef};

    manager = world.CreateObject("Managers")->AddComponent<GameManager>();
    manager->saveKeyPrefix = "R1";
    manager->resourceDatabase = engine::AssetRef<ResourceDatabase>(database, "test", nullptr);

    RegisterItem<ChoppableResource>("templates/log.json", ResourceType::Wood);
    RegisterItem<Resource>("templates/plank.json", ResourceType::Plank);
    RegisterItem<Resource>("templates/stone.json", ResourceType::Stone);
    RegisterItem<MoneyResource>("templates/money.json", ResourceType::Money);
  }
  ~ProductionTest() override { engine::Logger::SetConsoleEnabled(true); }

  template <class T>
  void RegisterItem(const std::string& key, ResourceType type) {
    engine::Pool::RegisterTemplate(
        key, [this, key, type](engine::Transform* parent, engine::Vec3 position, engine::Quat) {
          // Counts objects built, not spawns: an instance the pool hands out again does not pass
          // through here.
          ++made[key];
          engine::GameObject* o = world.CreateObject(key, parent);
          o->transform().SetPosition(position);
          auto* item = o->AddComponent<T>();
          item->type = type;
          item->rend = o->AddComponent<engine::MeshRenderer>();
          return o;
        });
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1 / 60.f);
  }
  // Rounds to whole frames, so 0.45 s is 27 steps.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }

  // A stacker that has run its start step (so it has loaded its saved stack) when `start`.
  Stacker* MakeStacker(int id, ResourceType mask, bool start = true) {
    auto* s = world.CreateObject("Stacker" + std::to_string(id))->AddComponent<Stacker>();
    s->id = id;
    s->resourceType = mask;
    if (start) Frames(1);
    return s;
  }

  Resource* Spawn(const ResourceDataRef& definition, engine::Vec3 at = {}) {
    return SpawnResource(definition, at, engine::Quat::Identity(), nullptr);
  }

  int SaveCount() const { return log.Count("Save_Stack"); }

  // Declared before world, so the save folder is open before the world is built and closes after
  // the world is destroyed.
  TempDataDir data;
  engine::World world;
  engine::LogCapture log;
  ResourceDataRef logDef, plankDef, stoneDef, moneyDef;
  std::shared_ptr<ResourceDatabase> database;
  GameManager* manager = nullptr;
  std::map<std::string, int> made;
};

}  // namespace woodyard::production_test
