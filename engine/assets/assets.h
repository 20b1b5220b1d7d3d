// Assets: the assets folder (scenes/, templates/, data/) and the caches over it. File names that
// scenes, templates and data files use are relative to this folder; absolute paths work too.
//
// Parsed template and data files are cached by path, and data assets by type, file and id, so
// every user of `{ "asset": "data/items.json", "id": 3 }` shares one object. A restart
// (ProcessReset) clears the caches. Main thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/assets/template_ref.h"
#include "engine/core/assets_location.h"
#include "engine/core/math.h"

namespace engine {

using Json = nlohmann::json;
class GameObject;
class Transform;

class Assets {
 public:
  // Sets the assets folder and clears the caches.
  static void Init(std::filesystem::path assetsDir = FindAssetsDir());
  static const std::filesystem::path& dir();
  // An asset-relative name as a path in the assets folder; absolute paths are kept.
  static std::filesystem::path Resolve(std::string_view file);
  // The name log lines use: relative to the assets folder when inside it.
  static std::string DisplayName(const std::filesystem::path& file);

  // Larger files are refused unread: a scene of 200,000 objects is a few megabytes.
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

  // Reads and parses one JSON file (a path as given, not resolved): refused with a reason
  // ("NAME: why") when it cannot be read, is larger than kMaxFileBytes, is not JSON, or nests
  // deeper than kMaxJsonDepth.
  static std::optional<Json> ReadJsonFile(const std::filesystem::path& path, std::string& error);
  // The parsed JSON of a file, cached; null with a reason (file and parser message) on failure.
  static std::shared_ptr<const Json> LoadJson(std::string_view file, std::string& error);
  static void ClearCache();

  // Builds a copy of a template (see TemplateRef); null with a log line on failure.
  static GameObject* InstantiateTemplate(std::string_view file, Transform* parent, Vec3 position,
                                         Quat rotation);
  static GameObject* InstantiateTemplate(std::string_view file, Transform* parent = nullptr);
  // The template "templates/<name>.json"; empty (and a log line) when there is none.
  static TemplateRef LoadTemplateByName(std::string_view name);

  // Data-asset cache, used by AssetRef (asset_ref.h).
  static std::shared_ptr<void> CachedData(const std::string& key);
  static void CacheData(const std::string& key, std::shared_ptr<void> value);
  static std::string DataKey(std::type_index type, std::string_view file, const Json& id);
  // The fields a data asset loads from: the whole file, or with an id the entry of "entries" whose
  // "id" matches. `where` is its JSON path ("" or "entries[3]"). Null with a reason.
  static const Json* FindDataFields(const Json& document, const Json& id, std::string& where,
                                    std::string& error);
};

}  // namespace engine
