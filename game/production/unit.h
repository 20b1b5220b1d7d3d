// Units: anything the tractor's tools wear down by contact (trees and stones). A unit has an id
// unique within its region, an authored data asset (its kind and full health) and its current
// health; the tools reach it through the IDamagable slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/field_codec.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace woodyard {

// Flag set: a tool names the kinds it damages in one mask.
enum class UnitType : int32_t {
  None = 0,
  Tree = 1,
  Stone = 2,
  Breakables = 4,
  All = -1,
};

constexpr UnitType operator|(UnitType a, UnitType b) {
  return static_cast<UnitType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr UnitType operator&(UnitType a, UnitType b) {
  return static_cast<UnitType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

// A tool whose mask is `mask` hits a unit of `type` when every bit of the type lies in the mask;
// a unit of type None passes every mask.
constexpr bool UnitTypeAllowed(UnitType mask, UnitType type) {
  return (type & mask) == type;
}

// Authored data of a kind of unit. Abstract in spirit: scenes only name the concrete kinds
// (ChoppableDataSO), but a unit holds any of them.
struct UnitData {
  virtual ~UnitData() = default;
  UnitType unitType = UnitType::None;
  float maxHealth = 100;
};

// A unit's data asset, whatever its concrete kind. Written like an asset ref in a scene:
// { "asset": FILE, "id": ID } names an entry of a ChoppableDataSO file.
class UnitDataRef {
 public:
  UnitDataRef() = default;
  UnitDataRef(std::shared_ptr<UnitData> data, std::string file = {}, nlohmann::json id = nullptr)
      : data_(std::move(data)), file_(std::move(file)), id_(std::move(id)) {}

  UnitData* get() const { return data_.get(); }
  UnitData* operator->() const { return data_.get(); }
  explicit operator bool() const { return data_ != nullptr; }
  const std::shared_ptr<UnitData>& shared() const { return data_; }
  const std::string& file() const { return file_; }
  const nlohmann::json& id() const { return id_; }
  void reset() { *this = UnitDataRef(); }

 private:
  std::shared_ptr<UnitData> data_;
  std::string file_;
  nlohmann::json id_;
};

class IDamagable {
 public:
  virtual ~IDamagable() = default;
  virtual void TakeDamage(float damage, engine::Vec3 damageSourcePosition) = 0;
  virtual void GetDestroyed() = 0;
};

class Unit : public engine::Component, public IDamagable {
 public:
  static constexpr const char* kSaveKeyWord = "UnitNum";  // after the region prefix

  int Id = 0;
  UnitDataRef unitData;
  float health = 0;  // 0: felled (or never set up)

  // Region prefix + "UnitNum" + Id. The prefix is the one taken in the start step once the unit
  // has started, so a write at quit still lands under the unit's own region.
  std::string saveId() const;
  // False while neither a prefix was taken nor a GameManager exists: nothing can be keyed.
  bool HasSaveRegion() const;

 protected:
  // Takes the region prefix; units call it from their start step.
  void CaptureSavePrefix();

 private:
  std::string savePrefix_;
  bool hasSavePrefix_ = false;
};

}  // namespace woodyard

namespace engine {
template <>
struct FieldCodec<woodyard::UnitDataRef> {
  static bool Load(woodyard::UnitDataRef& out, const Json& value, LoadContext& context,
                   std::string& error);
  static Json Read(const woodyard::UnitDataRef& value);
};
}  // namespace engine
