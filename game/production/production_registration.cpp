// Registers items, item definitions and stacks under their class and field names.
#include "game/production/production_registration.h"

#include <typeindex>

#include "engine/assets/component_registry.h"
#include "engine/assets/enum_registry.h"
#include "engine/assets/struct_registry.h"
#include "engine/tween/ease.h"
#include "game/production/choppable_resource.h"
#include "game/production/money_resource.h"
#include "game/production/resource.h"
#include "game/production/resource_data_so.h"
#include "game/production/resource_database.h"
#include "game/production/resource_type.h"
#include "game/production/stacker.h"
#include "game/production/stacker_count_text.h"

namespace woodyard {
namespace {

// Gives item kinds, item definitions, item components and stacks the string names by which data
// refers to them. RegisterProductionComponents works from the small parts up: enums, then plain
// structs, then the components whose fields use them. The ease enum is shared with the tween
// layer, so RegisterEaseIfMissing looks it up by its C++ type and leaves an existing registration
// alone.
void RegisterEaseIfMissing() {
  // Stacks name their placement ease; the tween layer may register it first.
  if (engine::EnumRegistry::Get().Find(std::type_index(typeid(engine::Ease)))) return;
  // When the enum is already registered this table is not used at all, so an ease added only here
  // would be missing in that case.
  engine::RegisterEnum<engine::Ease>("Ease", {{"Linear", engine::Ease::Linear},
                                              {"InSine", engine::Ease::InSine},
                                              {"OutSine", engine::Ease::OutSine},
                                              {"InOutSine", engine::Ease::InOutSine},
                                              {"InQuad", engine::Ease::InQuad},
                                              {"OutQuad", engine::Ease::OutQuad},
                                              {"InOutQuad", engine::Ease::InOutQuad},
                                              {"InCubic", engine::Ease::InCubic},
                                              {"OutCubic", engine::Ease::OutCubic},
                                              {"InOutCubic", engine::Ease::InOutCubic},
                                              {"InBack", engine::Ease::InBack},
                                              {"OutBack", engine::Ease::OutBack},
                                              {"InOutBack", engine::Ease::InOutBack}});
}

}  // namespace

// Both enums come before the components because Stacker has an ease field and a resourceType
// field, whose values are written by name.
void RegisterProductionComponents() {
  // The final true registers the enum as flags rather than as a list of exclusive choices.
  engine::RegisterEnum<ResourceType>("ResourceType",
                                     {{"None", ResourceType::None},
                                      {"Wood", ResourceType::Wood},
                                      {"Stone", ResourceType::Stone},
                                      {"Plank", ResourceType::Plank},
                                      {"Money", ResourceType::Money},
                                      {"All", ResourceType::All}},
                                     /*flags=*/true);
  RegisterEaseIfMissing();

  // Definitions are registered as structs, not components: they are plain data that items point to
  // through resourceDataSO, not parts of a game object.
  engine::RegisterStruct<ResourceDataSO>("ResourceDataSO")
      .Field("id", &ResourceDataSO::id)
      .Field("resourcePrefab", &ResourceDataSO::resourcePrefab)
      .Field("resourceCountPerSeg", &ResourceDataSO::resourceCountPerSeg)
      .Field("resourceSpawnForce", &ResourceDataSO::resourceSpawnForce)
      .Field("value", &ResourceDataSO::value)
      .Field("setColorOnSpawn", &ResourceDataSO::setColorOnSpawn)
      .Field("color", &ResourceDataSO::color);
  engine::RegisterStruct<ResourceDatabase>("ResourceDatabase")
      .Field("ResourceDataSos", &ResourceDatabase::ResourceDataSos);

  auto& registry = engine::ComponentRegistry::Get();
  // An item has a value of its own beside the one in its definition. Money relies on this: a
  // payment of 5 and 20 spawns two bundles from the same definition, and GenerateMoney then writes
  // 5 into one and 20 into the other.
  registry
      .Register<Resource>("Resource")
      // "type" names the component in a scene file, so the item's kind goes by "resourceType".
      .Field("resourceType", &Resource::type)
      .Field("resourceDataSO", &Resource::resourceDataSO)
      .Field("value", &Resource::value)
      .Field("col", &Resource::col)
      .Field("rb", &Resource::rb)
      .Field("rend", &Resource::rend);
  // parentChoppable is exposed as a derived value, so it can be read by name but is not offered as
  // a field to fill in. The Convert wrapper passes no arguments and drops any result.
  registry.Register<ChoppableResource>("ChoppableResource")
      .Base<Resource>()
      .Field("conversionResourceDataSO", &ChoppableResource::conversionResourceDataSO)
      .Derived("parentChoppable", [](const ChoppableResource& r) { return r.parentChoppable; })
      .Method("Convert", [](ChoppableResource& r) { r.Convert(); });
  // The amount paid is the value field that comes with the Resource base. The jump's rise, spread,
  // power and duration are compile-time constants, so they are the same for all bundles and cannot
  // be set from data.
  registry.Register<MoneyResource>("MoneyResource")
      .Base<Resource>()
      .Method("AnimateAndGiveCash", &MoneyResource::AnimateAndGiveCash);

  // Two keys here differ only in their first letter: "resourceType" is the stored field, while
  // "ResourceType" is the result of GetResourceType. isPlacing is a plain member but goes through
  // a lambda as a derived value, which keeps it out of the settable fields.
  registry.Register<Stacker>("Stacker")
      .Field("id", &Stacker::id)
      .Field("resourceType", &Stacker::resourceType)
      .Field("isLimited", &Stacker::isLimited)
      .Field("maxItems", &Stacker::maxItems)
      .Field("stackOffset", &Stacker::stackOffset)
      .Field("stackSize", &Stacker::stackSize)
      .Field("stackGaps", &Stacker::stackGaps)
      .Field("maxHeight", &Stacker::maxHeight)
      .Field("stackItemRotation", &Stacker::stackItemRotation)
      .Field("spawnHeight", &Stacker::spawnHeight)
      .Field("itemPlaceParticleEffect", &Stacker::itemPlaceParticleEffect)
      .Field("itemPlaceDelay", &Stacker::itemPlaceDelay)
      .Field("ease", &Stacker::ease)
      .Field("jumpPower", &Stacker::jumpPower)
      .Field("jumpDuration", &Stacker::jumpDuration)
      .Field("setStartPos", &Stacker::setStartPos)
      .Field("setStartRot", &Stacker::setStartRot)
      .Field("forcedRestriction", &Stacker::forcedRestriction)
      .Field("saveDataTimer", &Stacker::saveDataTimer)
      .Derived("isPlacing", [](const Stacker& s) { return s.isPlacing; })
      .Derived("PlacedItemCount", &Stacker::PlacedItemCount)
      .Derived("StackedItemCount", &Stacker::StackedItemCount)
      .Derived("MaxItemCount", &Stacker::MaxItemCount)
      .Derived("ResourceType", &Stacker::GetResourceType)
      .Method("ClearStack", &Stacker::ClearStack)
      .Method("RefreshStack", &Stacker::RefreshStack)
      .Method("SetCapacity", &Stacker::SetCapacity)
      .Method("SaveData", &Stacker::SaveData)
      .Method("LoadData", &Stacker::LoadData);

  // The keys keep the leading underscore of the members, so data has to spell them "_stacker" and
  // "_text".
  registry.Register<StackerCountText>("StackerCountText")
      .Field("_stacker", &StackerCountText::_stacker)
      .Field("_text", &StackerCountText::_text)
      .Method("UpdateItemCountText", &StackerCountText::UpdateItemCountText);
}

}  // namespace woodyard
