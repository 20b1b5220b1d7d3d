// BoosterType and BoosterData: the six timed super modes and the authored record of each (texts,
// icon, run time, where its pickup goes, which ad placement takes it).
//
// A scene's entry may name its scene-independent part in a data file and add the scene's own
// fields (spawn points, area) beside it:
//
//   { "asset": "data/boosters.json", "id": "MoneyBox", "spawnPoints": [ { "ref": "Spot1" } ] }
//
// The entry's fields are read from the file's "entries" item of that id first; the keys written
// beside "asset" are applied over them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace woodyard {

enum class BoosterType {
  PlayerSpeed = 0,
  TractorSpeed = 1,
  TractorSaw = 2,
  TractorVacuum = 3,
  MoneyBox = 4,
  SuperAssistant = 5,
};

inline constexpr int kBoosterTypeCount = 6;

// The member name; "" for a value outside the enum.
std::string_view BoosterTypeName(BoosterType type);

struct BoosterData {
  BoosterType type = BoosterType::PlayerSpeed;
  std::string icon;  // sprite name
  std::string name;
  std::string uiName;
  std::string description;
  std::string playerTag;
  float duration = 0;
  float spawnRadius = 0;
  std::string rewardAdPlacement;
  std::vector<engine::TransformRef> spawnPoints;
  engine::Ref<engine::BoxCollider> checkCollider;
};

}  // namespace woodyard

namespace engine {

template <>
struct FieldCodec<woodyard::BoosterData> {
  static bool Load(woodyard::BoosterData& out, const Json& value, LoadContext& context,
                   std::string& error);
  static Json Read(const woodyard::BoosterData& value);
};

}  // namespace engine
