// LoadContext: ref resolution for the loader and for run-time field writes.
#include "engine/assets/load_context.h"

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

// Resolves the path strings of JSON references to live objects and components, and builds the
// place prefix of error messages. ResolveRef checks the JSON shape, gives the path to
// ResolveObject, then looks for the named component on the object found. The search runs from the
// enclosing template scopes to the context's scene, the persistent scene and the active scene, and
// the first live match wins. NestError joins "[2]" and ".cost: bad" into "[2].cost: bad", but puts
// a colon before a plain reason.
std::string NestError(std::string_view segment, const std::string& error) {
  if (error.empty()) return std::string(segment);
  if (error[0] == '.' || error[0] == '[') return std::string(segment) + error;
  return std::string(segment) + ": " + error;
}

LoadContext::LoadContext(World* world, Scene* scene, std::string file)
    : world_(world), scene_(scene), file_(std::move(file)) {}

LoadContext LoadContext::ForComponent(const Component& component) {
  return LoadContext(World::Current(), component.gameObject().scene(), "(run time)");
}

namespace {

GameObject* Alive(GameObject* o) {
  return o && o->IsAlive() ? o : nullptr;
}

GameObject* FindInScope(const TemplateScope& scope, std::string_view path) {
  GameObject* root = Alive(scope.root);
  if (!root) return nullptr;
  if (!scope.name.empty()) {
    if (path == scope.name) return root;
    // The path may begin with the template's own name: in scope "Hut", "Hut/Door" looks up "Door"
    // below the root. The slash test keeps "Hutch/Door" from matching.
    if (path.size() > scope.name.size() && path.starts_with(scope.name) &&
        path[scope.name.size()] == '/') {
      Transform* t = root->transform().Find(path.substr(scope.name.size() + 1));
      if (t) return Alive(&t->gameObject());
    }
  }
  // Also reached when the prefixed lookup fails, so a child named like the template can still be
  // found.
  Transform* t = root->transform().Find(path);
  return t ? Alive(&t->gameObject()) : nullptr;
}

}  // namespace

GameObject* LoadContext::ResolveObject(std::string_view path, std::string& error) const {
  if (path.empty()) {
    error = "empty object path";
    return nullptr;
  }
  // Scopes are walked from the innermost outwards, so a nested template's own objects hide those
  // of the same path further out.
  for (const TemplateScope* s = scope_.get(); s; s = s->outer.get()) {
    if (GameObject* o = FindInScope(*s, path)) return o;
  }
  if (scene_) {
    if (GameObject* o = Alive(scene_->FindPath(path))) return o;
  }
  if (world_) {
    // Objects kept across scene changes (managers) and the active scene when loading elsewhere.
    if (GameObject* o = Alive(world_->persistentScene().FindPath(path))) return o;
    if (&world_->activeScene() != scene_) {
      if (GameObject* o = Alive(world_->activeScene().FindPath(path))) return o;
    }
  }
  error = "no object at path '" + std::string(path) + "'";
  if (scope_ && !scope_->name.empty())
    error += " (looked in template '" + scope_->name + "' first)";
  return nullptr;
}

bool LoadContext::ResolveRef(const Json& value, GameObject*& object, Component*& component,
                             std::string& error) const {
  // Both outputs are cleared first because callers read a null component after success as "no
  // component was named".
  object = nullptr;
  component = nullptr;
  if (!value.is_object() || !value.contains("ref")) {
    error = "expected { \"ref\": PATH }, got " + value.dump();
    return false;
  }
  // Unknown keys are errors, so a misspelt "component" is reported instead of being ignored.
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (it.key() != "ref" && it.key() != "component") {
      error = "unexpected key '" + it.key() + "' in a ref (keys: ref, component)";
      return false;
    }
  }
  const Json& path = value["ref"];
  if (!path.is_string()) {
    error = ".ref: expected a path string, got " + path.dump();
    return false;
  }
  object = ResolveObject(path.get_ref<const std::string&>(), error);
  if (!object) {
    error = ".ref: " + error;
    return false;
  }
  auto ct = value.find("component");
  if (ct == value.end()) return true;
  if (!ct->is_string()) {
    error = ".component: expected a component type name, got " + ct->dump();
    return false;
  }
  const std::string& typeName = ct->get_ref<const std::string&>();
  const ComponentTypeInfo* type = ComponentRegistry::Get().Find(typeName);
  if (!type) {
    error = ".component: unknown component type '" + typeName + "'";
    return false;
  }
  // If this fails, object stays set, so callers must go by the return value.
  component = ComponentRegistry::Get().FindOn(*object, *type);
  if (!component) {
    error = ".component: '" + object->Path() + "' has no " + typeName;
    return false;
  }
  return true;
}

}  // namespace engine
