// BoosterData: member names and the entry codec that joins a data-file part with the scene's.
#include "game/progression/booster_data.h"

#include <typeindex>

#include "engine/assets/assets.h"

namespace woodyard {

// Gives booster types their names and loads a BoosterData written either in place or as a
// reference to a data file. Without an "asset" key the value goes straight to the registered
// struct loader; with one, the file's entry is copied, the scene's keys are laid over it and the
// result goes through that same loader. Both ways need BoosterData to be registered first. The
// struct does not keep the file name or id it was loaded from.
std::string_view BoosterTypeName(BoosterType type) {
  switch (type) {
    case BoosterType::PlayerSpeed:
      return "PlayerSpeed";
    case BoosterType::TractorSpeed:
      return "TractorSpeed";
    case BoosterType::TractorSaw:
      return "TractorSaw";
    case BoosterType::TractorVacuum:
      return "TractorVacuum";
    case BoosterType::MoneyBox:
      return "MoneyBox";
    case BoosterType::SuperAssistant:
      return "SuperAssistant";
  }
  return "";
}

}  // namespace woodyard

namespace engine {

bool FieldCodec<woodyard::BoosterData>::Load(woodyard::BoosterData& out, const Json& value,
                                             LoadContext& context, std::string& error) {
  const StructTypeInfo* info =
      StructRegistry::Get().Find(std::type_index(typeid(woodyard::BoosterData)));
  if (!info) {
    error = "BoosterData is not registered";
    return false;
  }
  if (!value.is_object() || !value.contains("asset"))
    return info->Load(&out, value, context, error);

  const Json& asset = value["asset"];
  if (!asset.is_string()) {
    error = ".asset: expected a file name, got " + codec::Describe(asset);
    return false;
  }
  // A missing id becomes null and is passed on to the lookup; an id such as 2.5 or a list is
  // refused here.
  const Json id = value.value("id", Json());
  if (!id.is_null() && !id.is_string() && !id.is_number_integer()) {
    error = ".id: expected a string or an integer, got " + codec::Describe(id);
    return false;
  }
  std::string inner;
  auto document = Assets::LoadJson(asset.get<std::string>(), inner);
  if (!document) {
    error = ".asset: " + inner;
    return false;
  }
  std::string where;
  const Json* fields = Assets::FindDataFields(*document, id, where, inner);
  if (!fields || !fields->is_object()) {
    error = ".asset: " + Assets::DisplayName(Assets::Resolve(asset.get<std::string>())) + ": " +
            (fields ? where + " is not an object" : inner);
    return false;
  }
  // Merging works on a copy, so the loaded document stays unchanged. The entry's "id" is dropped
  // because it selects the entry and is not a field of the struct.
  Json merged = *fields;
  merged.erase("id");
  for (auto it = value.begin(); it != value.end(); ++it) {
    // A scene key replaces the whole value: an entry with duration 30 and spawnRadius 2 under a
    // scene's duration 45 gives 45 and 2. Lists are replaced too, not joined.
    if (it.key() != "asset" && it.key() != "id") merged[it.key()] = it.value();
  }
  return info->Load(&out, merged, context, error);
}

Json FieldCodec<woodyard::BoosterData>::Read(const woodyard::BoosterData& value) {
  const StructTypeInfo* info =
      StructRegistry::Get().Find(std::type_index(typeid(woodyard::BoosterData)));
  // Without a registration this yields null JSON, whereas Load reports an error.
  return info ? info->Read(&value) : Json();
}

}  // namespace engine
