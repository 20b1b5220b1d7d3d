// SceneLoader: scene files and template copies through the two-pass ObjectBuilder.
#include "engine/assets/scene_loader.h"

#include <exception>
#include <optional>

#include "engine/assets/assets.h"
#include "engine/assets/field_codec.h"
#include "engine/assets/object_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Runs an ObjectBuilder through a full load, either for a scene's object list or for one template
// copy. Both paths open a lifecycle batch, build, set fields only if the build had no errors, and
// then either activate or discard before closing the batch. Errors stay in the builder until the
// end, when LogErrors prints them with a closing summary line.
constexpr size_t kMaxLoggedErrors = 20;

// The count includes errors the builder only counted. With 1500 errors it logs 20 lines, then "...
// and 1480 more errors", then the summary with 1500.
void LogErrors(const ObjectBuilder& builder, const std::string& what) {
  const auto& errors = builder.errors();
  const size_t count = builder.errorCount();
  for (size_t i = 0; i < errors.size() && i < kMaxLoggedErrors; ++i) LogError(errors[i]);
  if (count > kMaxLoggedErrors) {
    LogError("... and " + std::to_string(count - kMaxLoggedErrors) + " more errors");
  }
  LogError(what + " (" + std::to_string(count) + " error" + (count == 1 ? "" : "s") + ")");
}

}  // namespace

bool SceneLoader::LoadFile(World& world, Scene& scene, const std::filesystem::path& file) {
  const std::string name = Assets::DisplayName(file);
  std::string error;
  std::optional<Json> document = Assets::ReadJsonFile(file, error);
  if (!document) {
    LogError(error);
    return false;
  }
  // The builder points into this document, which works because LoadJson finishes both passes
  // before it returns.
  return LoadJson(world, scene, *document, name);
}

bool SceneLoader::LoadJson(World& world, Scene& scene, const Json& document,
                           const std::string& fileName) {
  if (&scene != &world.activeScene()) {
    LogError(fileName + ": scenes load into the active scene only");
    return false;
  }
  ObjectBuilder builder(world, &scene);
  const ObjectBuilder::Source top{fileName, "", ""};
  if (!document.is_object()) {
    builder.AddError(fileName + ": expected a scene object { \"name\", \"objects\" }, got " +
                     codec::Describe(document));
  } else {
    for (auto it = document.begin(); it != document.end(); ++it) {
      if (it.key() != "name" && it.key() != "objects") {
        builder.AddError(fileName + ": " + it.key() +
                         ": unknown key (a scene takes name, objects)");
      }
    }
    if (document.contains("name") && !document["name"].is_string()) {
      builder.AddError(fileName + ": name: expected a string");
    }
  }
  world.BeginBatch();
  // A fault in the document's outer shape skips the build, but control still reaches the shared
  // failure path below, which closes the batch.
  if (!builder.failed() && document.contains("objects")) {
    const Json& objects = document["objects"];
    if (!objects.is_array()) {
      builder.AddError(fileName + ": objects: expected a list of objects, got " +
                       codec::Describe(objects));
    } else {
      for (size_t i = 0; i < objects.size(); ++i) {
        // The result can be ignored: a null always comes with a recorded error, and the remaining
        // objects are still tried.
        builder.Build(objects[i], {fileName, "objects[" + std::to_string(i) + "]", ""}, nullptr);
      }
    }
  }
  // Refs to objects that failed to build would only add misleading errors, so fields wait for a
  // clean first pass.
  if (!builder.failed()) builder.SetFields();
  if (builder.failed()) {
    // Must come before EndBatch, while nothing built here has woken.
    builder.Discard();
    world.EndBatch();
    LogErrors(builder, fileName + ": scene not loaded");
    return false;
  }
  builder.Activate();
  world.EndBatch();
  return true;
}

GameObject* SceneLoader::InstantiateTemplate(World& world, std::string_view file, Transform* parent,
                                             const Vec3* position, const Quat* rotation) {
  // Refs should resolve in the scene the copy will live in, which is the parent's if there is one.
  Scene* scene = parent ? parent->gameObject().scene() : &world.activeScene();
  ObjectBuilder builder(world, scene);
  // A spec with only a "template" key takes the same route as an instance in a scene file.
  const Json spec = {{"template", std::string(file)}};
  world.BeginBatch();
  GameObject* root =
      builder.Build(spec, {"Instantiate(" + std::string(file) + ")", "", ""}, parent);
  if (!builder.failed()) builder.SetFields();
  if (builder.failed() || !root) {
    builder.Discard();
    world.EndBatch();
    LogErrors(builder, "template " + std::string(file) + " not instantiated");
    return nullptr;
  }
  // Placed before Activate, so components wake with the root already in position. A null pointer
  // keeps the template's own value.
  if (position) root->transform().SetPosition(*position);
  if (rotation) root->transform().SetRotation(*rotation);
  builder.Activate();
  world.EndBatch();
  return root;
}

}  // namespace engine
