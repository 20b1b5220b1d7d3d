// UpgradeManager: the region's upgrade levels. It owns one level index per category (saved under
// the region prefix + the category's save key at once on every change) and announces each
// category's current value through OnUpgradeApplied: every category at its start step, and the
// bought one after each upgrade. The handlers write those values into their targets.
//
// An index is kept inside its table: a saved index past the end (a table shortened later) or
// below 0 is clamped when loaded, and an upgrade at the last level does nothing, so no caller
// (a late reward, a second reward) can push it further.
#pragma once

#include <map>
#include <string>

#include "engine/assets/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/progression/upgrade_data.h"

namespace woodyard {

class UpgradeManager : public engine::Component {
 public:
  static inline engine::Ref<UpgradeManager> instance;
  static inline engine::Event<UpgradeCategoryType, float> OnUpgradeApplied;

  engine::AssetRef<UpgradeData> upgradeData;
  std::map<UpgradeCategoryType, int> upgradeIndices;

  const UpgradeData* Data() const { return upgradeData.get(); }
  const UpgradeCategory* FindCategory(UpgradeCategoryType type) const;

  int GetUpgradeIndex(UpgradeCategoryType type) const;
  float GetCurrentValue(UpgradeCategoryType type) const;
  // True while the category exists and a level above its current one does.
  bool HasNextLevel(UpgradeCategoryType type) const;
  void IncrementUpgradeIndex(UpgradeCategoryType type);

  // The analytics event goes out when the new index plus one is a multiple of 3.
  static constexpr bool SendsAnalyticEvent(int newIndex) { return (newIndex + 1) % 3 == 0; }

  // The current value of a category through the scene's manager; 0 without one.
  static float CurrentValue(UpgradeCategoryType type);

  void Awake() override;
  void Start() override;

 private:
  std::string SaveKey(const UpgradeCategory& category) const;
  void ReportToTasks(UpgradeCategoryType type) const;
};

}  // namespace woodyard
