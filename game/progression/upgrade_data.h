// Upgrade tables: one authored table of levels per category. Entry 0 of a table is the starting
// level (its price is never charged); the manager saves one index into it per category.
#pragma once

#include <string>
#include <vector>

namespace woodyard {

enum class UpgradeCategoryType {
  PlayerSpeed = 0,
  PlayerCapacity = 1,
  TractorSpeed = 2,
  TractorVacuumRadius = 3,
  TractorSawBladeDamage = 4,
  TractorDrillDamage = 5,
  Assistant1Speed = 6,
  Assistant1Capacity = 7,
  Assistant2Speed = 8,
  Assistant2Capacity = 9,
  ConverterSpeed = 10,
  ConverterCapacity = 11,
};
inline constexpr int kUpgradeCategoryCount = 12;

struct UpgradeLevel {
  int level = 0;       // the number shown to the player
  int price = 0;       // cash to reach this level
  float value = 0.0f;  // handed unchanged to the target
};

struct UpgradeCategory {
  UpgradeCategoryType categoryType = UpgradeCategoryType::PlayerSpeed;
  std::string saveKey;        // after the region prefix
  std::string analyticEvent;  // may be empty
  std::vector<UpgradeLevel> upgrades;
};

struct UpgradeData {
  std::vector<UpgradeCategory> categories;

  // The first category of that type in list order; null when none.
  const UpgradeCategory* Find(UpgradeCategoryType type) const {
    for (const UpgradeCategory& c : categories)
      if (c.categoryType == type) return &c;
    return nullptr;
  }
};

}  // namespace woodyard
