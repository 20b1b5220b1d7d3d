// BuildListSceneProvider: build.json and scene files for the world.
#include "engine/assets/build_list_scene_provider.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/scene_loader.h"
#include "engine/core/log.h"

namespace engine {

// Reads the build list once, at construction, and then answers lookups between build index, scene
// name and scene file from memory. An index is simply a position in scenes_, and aliases are
// stored as extra names for such positions, so the scenes must be in place before ReadAliases
// runs. Populate stands apart from the list: it takes a file path, settles which folder it is
// relative to and hands it to SceneLoader with the current world.
BuildListSceneProvider::BuildListSceneProvider(std::filesystem::path assetsDir)
    : dir_(std::move(assetsDir)) {
  const std::filesystem::path listFile = dir_ / "scenes" / "build.json";
  const std::string name = Assets::DisplayName(listFile);
  std::ifstream in(listFile, std::ios::binary);
  if (!in) {
    LogError(name + ": cannot read the build list");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {
    LogError(name + ": malformed JSON: " + e.what());
    return;
  }
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    LogError(name + ": expected { \"scenes\": [NAME, ...] }");
    return;
  }
  // Entries collect in a local list, so one bad entry leaves scenes_ empty and loaded_ false
  // instead of a partial list with shifted indices.
  std::vector<Entry> scenes;
  const auto& list = doc["scenes"];
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& e = list[i];
    Entry entry;
    if (e.is_string()) {
      entry.name = e.get<std::string>();
      entry.file = dir_ / "scenes" / (entry.name + ".json");
    } else if (e.is_object() && e.contains("name") && e["name"].is_string() &&
               (!e.contains("file") || e["file"].is_string())) {
      entry.name = e["name"].get<std::string>();
      // A given file is relative to the assets folder, not to scenes/: "levels/a.json" becomes
      // dir_/levels/a.json, while a bare name "Splash" becomes dir_/scenes/Splash.json.
      entry.file = e.contains("file") ? dir_ / e["file"].get<std::string>()
                                      : dir_ / "scenes" / (entry.name + ".json");
    } else {
      LogError(name + ": scenes[" + std::to_string(i) +
               "]: expected a scene name or { \"name\", \"file\" }");
      return;
    }
    scenes.push_back(std::move(entry));
  }
  scenes_ = std::move(scenes);
  loaded_ = true;
  // Aliases are optional: a bad one is logged, but the scenes stay usable and loaded_ stays true.
  if (doc.contains("aliases")) ReadAliases(doc["aliases"], name);
}

void BuildListSceneProvider::ReadAliases(const nlohmann::json& aliases,
                                         const std::string& listName) {
  if (!aliases.is_object()) {
    LogError(listName + ": aliases: expected { \"ALIAS\": SCENE, ... }; no aliases");
    return;
  }
  for (const auto& [alias, target] : aliases.items()) {
    const int index = target.is_string() ? BuildIndexOf(target.get<std::string>()) : -1;
    // A scene's own name is refused as an alias because BuildIndexOf searches scenes first, so the
    // alias could never be reached.
    if (index < 0 || BuildIndexOf(alias) >= 0) {
      LogError(listName + ": aliases: '" + alias + "' " +
               (index < 0 ? "names no scene of the build list" : "is itself a scene's name") +
               "; ignored");
      continue;
    }
    aliases_.emplace_back(alias, index);
  }
}

std::string BuildListSceneProvider::SceneNameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= SceneCount()) return {};
  return scenes_[static_cast<size_t>(buildIndex)].name;
}

// Returns -1 for an unknown name; if a name is listed twice, the lower index wins.
int BuildListSceneProvider::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].name == name) return static_cast<int>(i);
  }
  for (const auto& [alias, index] : aliases_) {
    if (alias == name) return index;
  }
  return -1;
}

std::string BuildListSceneProvider::SceneFileAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= SceneCount()) return {};
  return scenes_[static_cast<size_t>(buildIndex)].file.string();
}

bool BuildListSceneProvider::Populate(const std::string& sceneFile, Scene& scene) {
  World* world = World::Current();
  if (!world) {
    LogError("No world to load " + sceneFile + " into");
    return false;
  }
  std::filesystem::path path(sceneFile);
  // Paths from SceneFileAt already begin with dir_. When dir_ is itself relative, such a path
  // exists from the working folder and must not get the prefix twice.
  if (path.is_relative() && !std::filesystem::exists(path)) path = dir_ / path;
  return SceneLoader::LoadFile(*world, scene, path);
}

}  // namespace engine
