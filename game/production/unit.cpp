// Unit: the save id and the data-asset field.
#include "game/production/unit.h"

#include "engine/assets/asset_ref.h"
#include "game/core/game_manager.h"
#include "game/production/choppable_data_so.h"

namespace woodyard {

// Builds the save key of a unit and converts its data reference from and to JSON. Until a start
// step copies the region prefix into the unit, the key takes it from GameManager; afterwards the
// copy wins, so a key built later does not depend on the manager. With the prefix "R1_" and Id 7
// the key is "R1_UnitNum7".
std::string Unit::saveId() const {
  const std::string prefix = hasSavePrefix_ ? savePrefix_ : GameManager::SaveKeyPrefix();
  return prefix + kSaveKeyWord + std::to_string(Id);
}

bool Unit::HasSaveRegion() const {
  return hasSavePrefix_ || GameManager::instance;
}

void Unit::CaptureSavePrefix() {
  if (GameManager* manager = GameManager::instance.get()) {
    savePrefix_ = manager->saveKeyPrefix;
    hasSavePrefix_ = true;
  }
}

}  // namespace woodyard

namespace engine {

// The one concrete kind of unit data the game authors is ChoppableDataSO.
bool FieldCodec<woodyard::UnitDataRef>::Load(woodyard::UnitDataRef& out, const Json& value,
                                             LoadContext& context, std::string& error) {
  if (value.is_null()) {
    out.reset();
    return true;
  }
  AssetRef<woodyard::ChoppableDataSO> asset;
  if (!FieldCodec<AssetRef<woodyard::ChoppableDataSO>>::Load(asset, value, context, error)) {
    return false;
  }
  // The file and id stay beside the loaded object so that Read can write the same reference back.
  out = woodyard::UnitDataRef(asset.shared(), asset.file(), asset.id());
  return true;
}

Json FieldCodec<woodyard::UnitDataRef>::Read(const woodyard::UnitDataRef& value) {
  if (!value) return nullptr;
  Json out{{"asset", value.file()}};
  if (!value.id().is_null()) out["id"] = value.id();
  return out;
}

}  // namespace engine
