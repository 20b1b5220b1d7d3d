// LoadContext: what field codecs may ask while a scene, a template or a data file loads, or while
// a tool writes a field at run time: the world, the scene the refs resolve against, the file being
// read, and the template roots that paths resolve relative to first.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

class World;
class Scene;
class GameObject;
class Component;

// One instantiated template: inside it, a ref path is looked up from its root first. The path may
// start with the template's own name ("Truck/Wheel" in truck.json) or go straight below the root
// ("Wheel"). Enclosing templates are tried next, then the scene.
struct TemplateScope {
  GameObject* root = nullptr;
  std::string name;
  std::shared_ptr<const TemplateScope> outer;
};

class LoadContext {
 public:
  // `world` and `scene` may be null (data files hold no refs to objects).
  LoadContext(World* world, Scene* scene, std::string file);
  // For writes and calls at run time: refs resolve in the component's scene, then in every scene.
  static LoadContext ForComponent(const Component& component);

  World* world() const { return world_; }
  Scene* scene() const { return scene_; }
  const std::string& file() const { return file_; }

  void SetScope(std::shared_ptr<const TemplateScope> scope) { scope_ = std::move(scope); }
  const std::shared_ptr<const TemplateScope>& scope() const { return scope_; }

  // The object at `path`; null with a reason when there is none.
  GameObject* ResolveObject(std::string_view path, std::string& error) const;
  // A `{ "ref": PATH [, "component": TYPE] }` value: the object, and the component when TYPE is
  // given (null otherwise). False with a reason when the value is malformed or names nothing.
  bool ResolveRef(const Json& value, GameObject*& object, Component*& component,
                  std::string& error) const;

  // Data files may refer to data files; this bounds the nesting so a cycle fails instead of
  // recursing forever.
  int dataDepth = 0;

 private:
  World* world_;
  Scene* scene_;
  std::string file_;
  std::shared_ptr<const TemplateScope> scope_;
};

// Prefixes a nested codec's error with where it happened: "[2]" + ".cost: expected a number".
// Codec errors that already start with '.' or '[' carry a deeper path; others are a bare reason.
std::string NestError(std::string_view segment, const std::string& error);

}  // namespace engine
