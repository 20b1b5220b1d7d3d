// ObjectBuilder: turns object specs of the scene-file format into game objects, in two passes.
//
//  1. Build: every object, template instance and component is created, in file order. The
//     top-level objects are held inactive meanwhile, so no component wakes with its fields unset.
//  2. SetFields: every field of every component, now that every object exists, so refs between
//     objects resolve whatever their order in the file. Inside a template, paths resolve from the
//     template root first (see TemplateScope).
//  Then Activate gives the top-level objects their own active flags; inside the caller's lifecycle
//  batch Awake and OnEnable then run in file order. On any error Discard destroys everything built.
//
// Shared by the scene loader and template instantiation; not for game code.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/load_context.h"
#include "engine/core/ref.h"

namespace engine {

using Json = nlohmann::json;
class World;
class Scene;
class GameObject;
class Component;
class Transform;
struct ComponentTypeInfo;

class ObjectBuilder {
 public:
  // Where a spec came from, for error lines: "FILE: PATH: reason (VIA)".
  struct Source {
    std::string file;
    std::string path;  // JSON path of the spec in its file, "" for a template's root
    std::string via;   // for template contents: where the template was instantiated
  };

  // What one load (a scene file or one template copy) may create at most.
  static constexpr size_t kMaxObjectsPerLoad = size_t{1} << 18;
  // Errors kept as lines; past them only counted.
  static constexpr size_t kMaxKeptErrors = 1000;

  ObjectBuilder(World& world, Scene* scene);
  ObjectBuilder(const ObjectBuilder&) = delete;
  ObjectBuilder& operator=(const ObjectBuilder&) = delete;

  // Pass 1 for one top-level spec (an object or a template instance). Null when the object
  // itself could not be made; errors() holds the reasons (the first kMaxKeptErrors of them).
  GameObject* Build(const Json& spec, const Source& source, Transform* parent);
  // Pass 2.
  bool SetFields();
  void Activate();
  void Discard();

  bool failed() const { return !errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  // Every error, kept or only counted.
  size_t errorCount() const { return errors_.size() + droppedErrors_; }
  void AddError(std::string message) { errors_.push_back(std::move(message)); }

 private:
  struct FieldSource {
    const Json* fields;
    Source source;
    std::shared_ptr<const TemplateScope> scope;
  };
  struct Pending {
    Component* component;
    const ComponentTypeInfo* type;
    std::vector<FieldSource> sources;
  };
  struct TopLevel {
    Ref<GameObject> object;
    bool active;
  };

  GameObject* BuildNode(const Json& spec, const Source& source, Transform* parent,
                        const std::shared_ptr<const TemplateScope>& scope, bool topLevel,
                        const std::string* templateName);
  GameObject* BuildTemplateInstance(const Json& spec, const Source& source, Transform* parent,
                                    const std::shared_ptr<const TemplateScope>& scope,
                                    bool topLevel);
  bool ReadHeader(const Json& spec, const Source& source, GameObject& object,
                  std::optional<bool>& active);
  void SetActiveWhenDone(GameObject& object, bool active);
  void AddComponents(const Json& list, const Source& source, GameObject& object,
                     const std::shared_ptr<const TemplateScope>& scope);
  void AddChildren(const Json& list, const Source& source, GameObject& object,
                   const std::shared_ptr<const TemplateScope>& scope);
  bool ApplyOverrides(const Json& overrides, const Source& source, GameObject& root,
                      const std::shared_ptr<const TemplateScope>& scope);
  // `first`: the reason the load stopped, which leads the report whatever came before.
  void Fail(const Source& source, const std::string& subpath, const std::string& reason,
            bool first = false);

  World& world_;
  Scene* scene_;
  std::vector<std::string> errors_;
  std::vector<Pending> pending_;
  std::unordered_map<const Component*, size_t> pendingIndex_;
  std::vector<TopLevel> topLevel_;
  std::vector<std::string> templateStack_;  // files being expanded, to catch a template in itself
  std::vector<std::shared_ptr<const Json>> keepAlive_;
  size_t built_ = 0;  // specs met, objects and template instances alike
  bool tooManyObjects_ = false;
  size_t droppedErrors_ = 0;
};

// "objects[2]" + "components[0]" -> "objects[2].components[0]"; "" + "x" -> "x".
std::string JoinJsonPath(const std::string& base, const std::string& child);

}  // namespace engine
