// Assets: the assets folder, the parsed-file and data caches, template entry points.
#include "engine/assets/assets.h"

#include <fstream>
#include <map>

#include "engine/assets/scene_loader.h"
#include "engine/core/json_limits.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Turns asset names into paths, parses JSON files within limits on size and nesting, and keeps
// results in two caches held by one function-local static. LoadJson resolves a name, looks under
// the normalized path and calls ReadJsonFile on a miss; LoadTemplateByName goes through it too.
// Data assets are cached apart: DataKey builds the key, CachedData and CacheData look up and
// store, and FindDataFields picks the part of a parsed document to load from. Init switches the
// folder and empties both caches.
struct AssetState {
  std::filesystem::path dir = FindAssetsDir();
  std::map<std::string, std::shared_ptr<const Json>> json;
  std::map<std::string, std::shared_ptr<void>> data;
  bool resetRegistered = false;
};

AssetState& State() {
  static AssetState state;
  return state;
}

// Normalizing works on the text alone, so "data/../data/items.json" and "data/items.json" share
// one entry; symbolic links are not followed.
std::string CacheKey(const std::filesystem::path& resolved) {
  return resolved.lexically_normal().generic_string();
}

}  // namespace

void Assets::Init(std::filesystem::path assetsDir) {
  AssetState& s = State();
  s.dir = std::move(assetsDir);
  ClearCache();
  if (!s.resetRegistered) {
    // A restart reloads assets as a new process would; game code may have changed data assets.
    s.resetRegistered = true;
    ProcessReset::Register("AssetCaches", [] { Assets::ClearCache(); });
  }
}

const std::filesystem::path& Assets::dir() {
  return State().dir;
}

std::filesystem::path Assets::Resolve(std::string_view file) {
  std::filesystem::path p(file);
  if (p.is_absolute()) return p;
  return State().dir / p;
}

// The relative form is empty when none exists and starts with ".." when the file lies outside;
// both cases fall back to the full path. With the folder /game/assets,
// /game/assets/data/items.json shows as data/items.json, while /tmp/a.json stays whole.
std::string Assets::DisplayName(const std::filesystem::path& file) {
  std::filesystem::path normal = file.lexically_normal();
  std::filesystem::path rel = normal.lexically_relative(State().dir.lexically_normal());
  if (!rel.empty() && rel.native().rfind("..", 0) != 0) return rel.generic_string();
  return normal.generic_string();
}

std::optional<Json> Assets::ReadJsonFile(const std::filesystem::path& path, std::string& error) {
  const std::string name = DisplayName(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = name + ": cannot read the file";
    return std::nullopt;
  }
  // Read in pieces up to the limit: a device or a growing file tells no size beforehand.
  std::string text;
  char chunk[1 << 16];
  // The last piece is usually shorter than the buffer, which makes read() fail although bytes
  // arrived; gcount() keeps that piece from being lost. A 70,000-byte file comes as 65,536 bytes,
  // then 4,464.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) {
      error = name + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB, not read";
      return std::nullopt;
    }
  }
  // Reaching the end also sets the fail state, so only bad() tells a read error from a finished
  // file.
  if (in.bad()) {
    error = name + ": cannot read the file";
    return std::nullopt;
  }
  Json parsed;
  try {
    parsed = Json::parse(text);
  } catch (const Json::exception& e) {
    error = name + ": malformed JSON: " + e.what();
    return std::nullopt;
  }
  if (std::optional<std::string> deep = FindTooDeep(parsed)) {
    error = name + ": " + (deep->empty() ? std::string() : *deep + ": ") + "nested deeper than " +
            std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  return parsed;
}

// Failures are not cached, so a corrected file loads on the next call. Callers share one read-only
// document, which their pointer keeps alive even after ClearCache. A hit leaves error untouched.
std::shared_ptr<const Json> Assets::LoadJson(std::string_view file, std::string& error) {
  AssetState& s = State();
  const std::filesystem::path path = Resolve(file);
  const std::string key = CacheKey(path);
  if (auto it = s.json.find(key); it != s.json.end()) return it->second;
  std::optional<Json> parsed = ReadJsonFile(path, error);
  if (!parsed) return nullptr;
  auto shared = std::make_shared<const Json>(std::move(*parsed));
  s.json[key] = shared;
  return shared;
}

void Assets::ClearCache() {
  AssetState& s = State();
  s.json.clear();
  s.data.clear();
}

GameObject* Assets::InstantiateTemplate(std::string_view file, Transform* parent, Vec3 position,
                                        Quat rotation) {
  World* world = World::Current();
  if (!world) {
    LogError("Template " + std::string(file) + " can't be instantiated without a world");
    return nullptr;
  }
  return SceneLoader::InstantiateTemplate(*world, file, parent, &position, &rotation);
}

GameObject* Assets::InstantiateTemplate(std::string_view file, Transform* parent) {
  World* world = World::Current();
  if (!world) {
    LogError("Template " + std::string(file) + " can't be instantiated without a world");
    return nullptr;
  }
  return SceneLoader::InstantiateTemplate(*world, file, parent);
}

// Loading here reports a missing or malformed file at once and leaves the parsed form cached; the
// returned reference is built from the file name alone.
TemplateRef Assets::LoadTemplateByName(std::string_view name) {
  std::string file = "templates/" + std::string(name) + ".json";
  std::string error;
  if (!LoadJson(file, error)) {
    LogError("No template named '" + std::string(name) + "': " + error);
    return {};
  }
  return TemplateRef(std::move(file));
}

std::shared_ptr<void> Assets::CachedData(const std::string& key) {
  auto& data = State().data;
  auto it = data.find(key);
  return it == data.end() ? nullptr : it->second;
}

void Assets::CacheData(const std::string& key, std::shared_ptr<void> value) {
  State().data[key] = std::move(value);
}

// Ids 3 and "3" end in the same text and so share one object, just as FindDataFields matches them
// alike.
std::string Assets::DataKey(std::type_index type, std::string_view file, const Json& id) {
  return std::string(type.name()) + "\n" + CacheKey(Resolve(file)) + "\n" +
         (id.is_string() ? id.get<std::string>() : id.dump());
}

// The result points into document and must not outlive it. With entries [{"id":1},{"id":"3"}] and
// id 3, wanted is "3", the second entry matches and where becomes entries[1]. If ids repeat, the
// first entry wins.
const Json* Assets::FindDataFields(const Json& document, const Json& id, std::string& where,
                                   std::string& error) {
  where.clear();
  if (id.is_null()) {
    if (!document.is_object()) {
      error = "expected an object of fields, got " + document.dump().substr(0, 60);
      return nullptr;
    }
    return &document;
  }
  // dump() keeps a number's written kind: 3.0 gives "3.0" and does not match 3.
  const std::string wanted = id.is_string() ? id.get<std::string>() : id.dump();
  const Json* entries =
      document.is_object() && document.contains("entries") ? &document["entries"] : nullptr;
  if (!entries || !entries->is_array()) {
    error = "an id (" + wanted + ") needs an \"entries\" list in the file";
    return nullptr;
  }
  for (size_t i = 0; i < entries->size(); ++i) {
    const Json& e = (*entries)[i];
    if (!e.is_object() || !e.contains("id")) continue;
    const Json& have = e["id"];
    // Ids match as written: 3 and "3" name the same entry.
    if ((have.is_string() ? have.get<std::string>() : have.dump()) == wanted) {
      where = "entries[" + std::to_string(i) + "]";
      return &e;
    }
  }
  error = "no entry with id " + id.dump();
  return nullptr;
}

}  // namespace engine
