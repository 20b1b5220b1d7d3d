// SceneLoader: fills a scene from a scene file and builds template copies.
//
// The scene file format is the one in the architecture notes: { "name", "objects": [...] }, each
// object { name, tag, layer, active, position, rotation, scale, components, children } or a
// template instance { template, name, ..., overrides: { TYPE: { field: value } }, children }.
//
// Any error (malformed JSON, a wrong type, an unknown component, field, key or ref) fails the
// whole load: each error is logged as "FILE: JSON.PATH: reason", the objects made so far are
// destroyed before any of them woke, and the scene stays empty. A half-built scene would hide the
// fault behind later, stranger ones.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {

using Json = nlohmann::json;
class World;
class Scene;
class GameObject;
class Transform;

class SceneLoader {
 public:
  // `scene` must be the world's active scene (where new root objects go). Wraps the build in a
  // lifecycle batch, so Awake and OnEnable run after every field is set, in file order.
  static bool LoadFile(World& world, Scene& scene, const std::filesystem::path& file);
  // The same for JSON already parsed; `fileName` names it in error lines.
  static bool LoadJson(World& world, Scene& scene, const Json& document,
                       const std::string& fileName);

  // A copy of a template under `parent` (the active scene's root when null); with a pose, the
  // root is put there in world space. Null with a log line on failure.
  static GameObject* InstantiateTemplate(World& world, std::string_view file, Transform* parent,
                                         const Vec3* position = nullptr,
                                         const Quat* rotation = nullptr);
};

}  // namespace engine
