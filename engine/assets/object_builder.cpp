// ObjectBuilder: the two passes of scene and template loading.
#include "engine/assets/object_builder.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>

#include "engine/assets/assets.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Turns JSON specs into live objects while holding back whatever needs the whole set to exist.
// BuildNode creates one object and recurses through AddChildren; for a template it goes to
// BuildTemplateInstance, which loads another document and hands it back to BuildNode. Components
// are created at once, but their fields wait in pending_ as pointers into the JSON. Overrides
// append further sources to the same entries, and SetFields writes them in that order. Problems
// collect in errors_, so the caller checks failed() and ends with Activate or Discard.
constexpr std::array<std::string_view, 9> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
// No "components" here: an instance gets its components from the template and changes them through
// "overrides".
constexpr std::array<std::string_view, 10> kInstanceKeys = {
    "template", "name",     "tag",   "layer",     "active",
    "position", "rotation", "scale", "overrides", "children"};
// Bounds chains of different files, which the check for a template inside itself does not catch.
// With 16 names on templateStack_ the next template is refused.
constexpr size_t kMaxTemplateDepth = 16;

template <size_t N>
bool Allowed(const std::array<std::string_view, N>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Builds the "name, tag, layer" list for error lines; the separator goes before each key but the
// first.
template <size_t N>
std::string KeyList(const std::array<std::string_view, N>& keys) {
  std::string out;
  for (std::string_view k : keys) {
    if (!out.empty()) out += ", ";
    out += k;
  }
  return out;
}

// Copies the source and extends only its path; file and via stay. From "objects[2]", the segment
// "components" and then "[0]" give "objects[2].components[0]".
ObjectBuilder::Source Child(const ObjectBuilder::Source& s, const std::string& segment) {
  ObjectBuilder::Source c = s;
  c.path = JoinJsonPath(s.path, segment);
  return c;
}

// Depth-first, the object itself before its children, and children in order. A match deep under
// the first child therefore wins over one directly on the second child.
Component* FindInTree(GameObject& object, const ComponentTypeInfo& type) {
  if (Component* c = ComponentRegistry::Get().FindOn(object, type)) return c;
  for (Transform* child : object.transform().children()) {
    if (Component* c = FindInTree(child->gameObject(), type)) return c;
  }
  return nullptr;
}

}  // namespace

std::string JoinJsonPath(const std::string& base, const std::string& child) {
  if (child.empty()) return base;
  if (base.empty()) return child;
  // An index attaches without a dot, so "children" and "[1]" give "children[1]".
  if (child[0] == '[') return base + child;
  return base + "." + child;
}

ObjectBuilder::ObjectBuilder(World& world, Scene* scene) : world_(world), scene_(scene) {}

// Every failure in this class is recorded here, and a recorded line is what makes failed() true.
void ObjectBuilder::Fail(const Source& source, const std::string& subpath,
                         const std::string& reason, bool first) {
  // A file that fails the same way a million times is told by its first lines and a count.
  if (errors_.size() >= kMaxKeptErrors && !first) {
    ++droppedErrors_;
    return;
  }
  std::string path = JoinJsonPath(source.path, subpath);
  std::string located = path.empty() ? reason : NestError(path, reason);
  // With no path in front, a codec reason such as ".cost: expected a number" would start with a
  // dot; the line should read "cost: expected a number".
  if (!located.empty() && located[0] == '.') located.erase(0, 1);
  std::string line = source.file + ": " + located;
  if (!source.via.empty()) line += " (" + source.via + ")";
  // A `first` error gets past the cap above, so the list can hold one line more than
  // kMaxKeptErrors.
  if (first) {
    errors_.insert(errors_.begin(), std::move(line));
  } else {
    errors_.push_back(std::move(line));
  }
}

GameObject* ObjectBuilder::Build(const Json& spec, const Source& source, Transform* parent) {
  try {
    // Top-level specs start with no template scope, so their refs are looked up in the scene
    // directly.
    return BuildNode(spec, source, parent, nullptr, true, nullptr);
  } catch (const std::exception& e) {
    // An exception becomes an ordinary error line, so the caller can go on with the next spec and
    // report everything together. Objects already in topLevel_ stay there for Discard.
    Fail(source, "", std::string("could not be built: ") + e.what());
    return nullptr;
  }
}

GameObject* ObjectBuilder::BuildNode(const Json& spec, const Source& source, Transform* parent,
                                     const std::shared_ptr<const TemplateScope>& scope,
                                     bool topLevel, const std::string* templateName) {
  if (!spec.is_object()) {
    Fail(source, "", "expected an object, got " + codec::Describe(spec));
    return nullptr;
  }
  // Templates that instance each other several times over grow without end: every spec counts,
  // the ones that fail too, and the load stops at the bound.
  if (built_++ >= kMaxObjectsPerLoad) {
    // Later specs are refused too, but the message is given once.
    if (!tooManyObjects_) {
      tooManyObjects_ = true;
      Fail(source, "",
           "the load would create more than " + std::to_string(kMaxObjectsPerLoad) +
               " objects; refused",
           /*first=*/true);
    }
    return nullptr;
  }
  if (spec.contains("template")) {
    return BuildTemplateInstance(spec, source, parent, scope, topLevel);
  }
  // An unknown key doesn't stop the build, so one run can report several mistakes; the recorded
  // error still fails the load.
  for (auto it = spec.begin(); it != spec.end(); ++it) {
    if (!Allowed(kObjectKeys, it.key())) {
      Fail(source, it.key(), "unknown key (an object takes " + KeyList(kObjectKeys) + ")");
    }
  }
  auto name = spec.find("name");
  if (name == spec.end() || !name->is_string()) {
    Fail(source, "name", "every object needs a name string");
    return nullptr;
  }
  GameObject* object = world_.CreateObject(name->get<std::string>(), parent);
  if (topLevel) {
    // Held inactive until every field is set: nothing wakes half-built.
    object->SetActive(false);
    // Active is the default here; an "active" key read below, or by an enclosing template
    // instance, replaces it through SetActiveWhenDone.
    topLevel_.push_back({Ref<GameObject>(object), true});
  }
  std::optional<bool> active;
  ReadHeader(spec, source, *object, active);
  if (active) SetActiveWhenDone(*object, *active);

  std::shared_ptr<const TemplateScope> inner = scope;
  // templateName is set only for the root of a template document. The new scope is made before
  // components and children are added, so both resolve refs from this root first and fall back to
  // the enclosing scope.
  if (templateName) {
    inner = std::make_shared<const TemplateScope>(TemplateScope{object, *templateName, scope});
  }
  if (auto c = spec.find("components"); c != spec.end()) {
    AddComponents(*c, Child(source, "components"), *object, inner);
  }
  if (auto c = spec.find("children"); c != spec.end()) {
    AddChildren(*c, Child(source, "children"), *object, inner);
  }
  return object;
}

GameObject* ObjectBuilder::BuildTemplateInstance(const Json& spec, const Source& source,
                                                 Transform* parent,
                                                 const std::shared_ptr<const TemplateScope>& scope,
                                                 bool topLevel) {
  for (auto it = spec.begin(); it != spec.end(); ++it) {
    if (!Allowed(kInstanceKeys, it.key())) {
      Fail(source, it.key(),
           "unknown key (a template object takes " + KeyList(kInstanceKeys) + ")");
    }
  }
  const Json& fileJson = spec["template"];
  if (!fileJson.is_string()) {
    Fail(source, "template", "expected a template file name, got " + codec::Describe(fileJson));
    return nullptr;
  }
  const std::string file = fileJson.get<std::string>();
  // The display name is the template's identity on templateStack_, so the check compares resolved
  // files and not the spelling used in the spec.
  const std::string display = Assets::DisplayName(Assets::Resolve(file));
  if (std::find(templateStack_.begin(), templateStack_.end(), display) != templateStack_.end()) {
    Fail(source, "template", "template '" + display + "' contains itself");
    return nullptr;
  }
  if (templateStack_.size() >= kMaxTemplateDepth) {
    Fail(source, "template", "templates nest too deep");
    return nullptr;
  }
  std::string error;
  std::shared_ptr<const Json> document = Assets::LoadJson(file, error);
  if (!document) {
    Fail(source, "template", error);
    return nullptr;
  }
  // pending_ keeps raw pointers into this document until SetFields has run, so the builder must
  // share ownership of it.
  keepAlive_.push_back(document);
  std::string templateName;
  if (document->is_object() && document->contains("name") && (*document)["name"].is_string()) {
    templateName = (*document)["name"].get<std::string>();
  }

  // Each level puts its own place before the outer ones. A wheel inside truck.json gets "template
  // instantiated at truck.json children[0], template instantiated at level.json objects[2]".
  Source inside{display, "", "template instantiated at " + source.file};
  if (!source.path.empty()) inside.via += " " + source.path;
  if (!source.via.empty()) inside.via += ", " + source.via;
  // The name is on the stack only while the document itself is built. Siblings, and the extra
  // children added below, may use the same template again without counting as a cycle.
  templateStack_.push_back(display);
  GameObject* root = BuildNode(*document, inside, parent, scope, topLevel, &templateName);
  templateStack_.pop_back();
  if (!root) return nullptr;

  // Renames only the object. The scope keeps the template's own name, so refs written inside the
  // template as "Truck/Wheel" don't depend on what the instance is called.
  if (auto n = spec.find("name"); n != spec.end()) {
    if (n->is_string()) {
      root->name = n->get<std::string>();
    } else {
      Fail(source, "name", "expected a string, got " + codec::Describe(*n));
    }
  }
  std::optional<bool> active;
  // The second header read for this root: keys given on the instance replace the template's
  // values, and absent keys leave them as they are. A position here replaces the template's
  // position and is not added to it.
  ReadHeader(spec, source, *root, active);
  if (active) SetActiveWhenDone(*root, *active);
  if (auto o = spec.find("overrides"); o != spec.end()) {
    auto rootScope =
        std::make_shared<const TemplateScope>(TemplateScope{root, templateName, scope});
    // Runs before the extra children are added, so the search for a component to override sees
    // only what the template made.
    ApplyOverrides(*o, Child(source, "overrides"), *root, rootScope);
  }
  // Extra children belong to the file that adds them: their refs resolve as its own do.
  if (auto c = spec.find("children"); c != spec.end()) {
    AddChildren(*c, Child(source, "children"), *root, scope);
  }
  return root;
}

// Applies the keys that are present and leaves the rest of the object alone, which lets an
// instance go over its template's root. The active flag is handed back instead of applied, because
// a top-level object must stay inactive for now.
bool ObjectBuilder::ReadHeader(const Json& spec, const Source& source, GameObject& object,
                               std::optional<bool>& active) {
  size_t before = errors_.size();
  LoadContext context(&world_, scene_, source.file);
  std::string error;
  if (auto t = spec.find("tag"); t != spec.end()) {
    if (t->is_string()) {
      object.tag = t->get<std::string>();
    } else {
      Fail(source, "tag", "expected a string, got " + codec::Describe(*t));
    }
  }
  if (auto l = spec.find("layer"); l != spec.end()) {
    // -1 means no usable layer was given, and the object keeps the one it has.
    int layer = -1;
    if (l->is_string()) {
      layer = Layers::NameToLayer(l->get<std::string>());
      // The range is tested as int64_t before narrowing, so a huge number can't wrap into a valid
      // layer. A float such as 3.0 is not an integer to the JSON library and is refused.
      if (layer < 0) Fail(source, "layer", "unknown layer '" + l->get<std::string>() + "'");
    } else if (l->is_number_integer() && l->get<int64_t>() >= 0 &&
               l->get<int64_t>() < Layers::kCount) {
      layer = static_cast<int>(l->get<int64_t>());
    } else {
      Fail(source, "layer", "expected a layer name or a number 0..31, got " + codec::Describe(*l));
    }
    if (layer >= 0) object.layer = layer;
  }
  Vec3 v;
  if (auto p = spec.find("position"); p != spec.end()) {
    if (FieldCodec<Vec3>::Load(v, *p, context, error)) {
      object.transform().SetLocalPosition(v);
    } else {
      Fail(source, "position", error);
    }
  }
  if (auto r = spec.find("rotation"); r != spec.end()) {
    Quat q;
    if (FieldCodec<Quat>::Load(q, *r, context, error)) {
      object.transform().SetLocalRotation(q);
    } else {
      Fail(source, "rotation", error);
    }
  }
  if (auto s = spec.find("scale"); s != spec.end()) {
    if (FieldCodec<Vec3>::Load(v, *s, context, error)) {
      object.transform().SetLocalScale(v);
    } else {
      Fail(source, "scale", error);
    }
  }
  if (auto a = spec.find("active"); a != spec.end()) {
    if (a->is_boolean()) {
      active = a->get<bool>();
    } else {
      Fail(source, "active", "expected true or false, got " + codec::Describe(*a));
    }
  }
  return errors_.size() == before;
}

// For a top-level object the flag is only stored for Activate; setting it now would end the hold.
// With nested templates the outermost instance calls this last, so its flag wins.
void ObjectBuilder::SetActiveWhenDone(GameObject& object, bool active) {
  for (auto& top : topLevel_) {
    if (top.object.get() == &object) {
      top.active = active;
      return;
    }
  }
  // Below a held top-level object this wakes nothing yet.
  object.SetActive(active);
}

// Creates and attaches the components without reading their fields. A bad entry is reported and
// skipped, so the remaining ones are still checked.
void ObjectBuilder::AddComponents(const Json& list, const Source& source, GameObject& object,
                                  const std::shared_ptr<const TemplateScope>& scope) {
  if (!list.is_array()) {
    Fail(source, "", "expected a list of components, got " + codec::Describe(list));
    return;
  }
  const ComponentRegistry& registry = ComponentRegistry::Get();
  for (size_t i = 0; i < list.size(); ++i) {
    Source at = Child(source, "[" + std::to_string(i) + "]");
    const Json& spec = list[i];
    if (!spec.is_object()) {
      Fail(at, "",
           "expected a component { \"type\": TYPE, fields... }, got " + codec::Describe(spec));
      continue;
    }
    auto type = spec.find("type");
    if (type == spec.end() || !type->is_string()) {
      Fail(at, "type", "every component needs a \"type\" string");
      continue;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const ComponentTypeInfo* info = registry.Find(typeName);
    if (!info) {
      Fail(at, "type", "unknown component type '" + typeName + "'");
      continue;
    }
    if (!info->create) {
      Fail(at, "type", "component type '" + typeName + "' is abstract and can't be created");
      continue;
    }
    Component* component = object.AttachComponent(info->create());
    // The index must be taken before the push. It stays correct when pending_ grows, which a
    // pointer to the entry would not.
    pendingIndex_[component] = pending_.size();
    // The component's own spec is always sources[0], which SetFields relies on; overrides come
    // after it.
    pending_.push_back({component, info, {{&spec, at, scope}}});
  }
}

void ObjectBuilder::AddChildren(const Json& list, const Source& source, GameObject& object,
                                const std::shared_ptr<const TemplateScope>& scope) {
  if (!list.is_array()) {
    Fail(source, "", "expected a list of objects, got " + codec::Describe(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    BuildNode(list[i], Child(source, "[" + std::to_string(i) + "]"), &object.transform(), scope,
              false, nullptr);
  }
}

// Writes nothing to the components: each block of fields is checked and queued behind the target's
// earlier sources.
bool ObjectBuilder::ApplyOverrides(const Json& overrides, const Source& source, GameObject& root,
                                   const std::shared_ptr<const TemplateScope>& scope) {
  if (!overrides.is_object()) {
    Fail(source, "", "expected { TYPE: { field: value } }, got " + codec::Describe(overrides));
    return false;
  }
  const ComponentRegistry& registry = ComponentRegistry::Get();
  bool ok = true;
  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    Source at = Child(source, it.key());
    if (!it.value().is_object()) {
      Fail(at, "", "expected an object of fields, got " + codec::Describe(it.value()));
      ok = false;
      continue;
    }
    const ComponentTypeInfo* info = registry.Find(it.key());
    if (!info) {
      Fail(at, "", "unknown component type '" + it.key() + "'");
      ok = false;
      continue;
    }
    // The root's component of that type, else the first one down the template's tree.
    Component* target = FindInTree(root, *info);
    // A component found in the tree but not queued by this builder has no entry to extend, so it
    // is reported like a missing one.
    auto index = target ? pendingIndex_.find(target) : pendingIndex_.end();
    if (index == pendingIndex_.end()) {
      Fail(at, "", "the template has no " + it.key() + " to override");
      ok = false;
      continue;
    }
    pending_[index->second].sources.push_back({&it.value(), at, scope});
  }
  return ok;
}

// Sources run in the order they were queued, so the last write to a field stands. If a template's
// spec sets a mass of 5, a template around it overrides that with 8 and the scene with 10, all
// three are loaded and 10 remains.
bool ObjectBuilder::SetFields() {
  for (Pending& p : pending_) {
    for (size_t s = 0; s < p.sources.size(); ++s) {
      const FieldSource& src = p.sources[s];
      const bool isSpec = s == 0;  // the component's own spec carries its "type"
      LoadContext context(&world_, scene_, src.source.file);
      context.SetScope(src.scope);
      // The JSON library's default object is sorted by key, so fields are set in alphabetical
      // order and not in file order.
      for (auto it = src.fields->begin(); it != src.fields->end(); ++it) {
        const std::string& key = it.key();
        if (isSpec && key == "type") continue;
        const FieldInfo* field = p.type->FindField(key);
        if (!field) {
          Fail(src.source, key, "unknown field '" + key + "' on " + p.type->name);
          continue;
        }
        if (field->derived || !field->load) {
          Fail(src.source, key, "'" + key + "' on " + p.type->name + " is read-only");
          continue;
        }
        std::string error;
        // The try covers a single field, so a codec that throws costs one error line and the other
        // fields are still tried.
        try {
          if (!field->load(*p.component, it.value(), context, error)) {
            Fail(src.source, key, error);
          }
        } catch (const std::exception& e) {
          Fail(src.source, key, std::string("could not be set: ") + e.what());
        }
      }
    }
  }
  // Covers errors from the build pass too, not just those found here.
  return !failed();
}

void ObjectBuilder::Activate() {
  // Goes in creation order. An object that is gone by now yields null and is passed over.
  for (const TopLevel& top : topLevel_) {
    if (GameObject* o = top.object.get()) o->SetActive(top.active);
  }
}

// Destroying the top-level objects is meant to take everything below them along, so the raw
// component pointers in pending_ are dropped too. errors_ is kept, because the loader logs it
// afterwards.
void ObjectBuilder::Discard() {
  for (const TopLevel& top : topLevel_) {
    if (GameObject* o = top.object.get()) world_.Destroy(o);
  }
  topLevel_.clear();
  pending_.clear();
  pendingIndex_.clear();
}

}  // namespace engine
