// BuildListSceneProvider: the world's scene provider over the assets folder. The build list,
// scenes/build.json, maps build indices to scene names:
//
//   { "scenes": ["Splash", "MainMenu", "GamePlayEnv1", "GamePlayEnv2"] }
//
// Scene NAME lives in scenes/NAME.json; an entry may also be { "name": NAME, "file": FILE } with
// FILE relative to the assets folder. An optional "aliases": { "OTHER": NAME } lets a load by
// OTHER reach scene NAME (code that names one scene two ways); an alias naming no scene of the
// list is logged once, when the list is read, and then ignored.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/world.h"

namespace engine {

class BuildListSceneProvider final : public SceneProvider {
 public:
  // Reads the build list now; an unreadable list leaves the provider empty, with a log line.
  explicit BuildListSceneProvider(std::filesystem::path assetsDir = Assets::dir());

  bool loaded() const { return loaded_; }

  int SceneCount() const override { return static_cast<int>(scenes_.size()); }
  std::string SceneNameAt(int buildIndex) const override;
  int BuildIndexOf(std::string_view name) const override;
  std::string SceneFileAt(int buildIndex) const override;
  // Loads into the current world's active scene. A relative path is tried from the working
  // folder, then from the assets folder.
  bool Populate(const std::string& sceneFile, Scene& scene) override;

 private:
  struct Entry {
    std::string name;
    std::filesystem::path file;
  };
  std::filesystem::path dir_;
  void ReadAliases(const nlohmann::json& aliases, const std::string& listName);

  std::vector<Entry> scenes_;
  std::vector<std::pair<std::string, int>> aliases_;  // alias -> build index
  bool loaded_ = false;
};

}  // namespace engine
