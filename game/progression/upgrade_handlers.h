// Upgrade handlers: one per kind of target (the worker, the tractor and its tools, the assistants,
// the converter). Each listens to UpgradeManager::OnUpgradeApplied while it is enabled, ignores
// other categories, and writes the value into its target. Subscribing on enable re-applies the
// current values, so a target switched off during a purchase catches up when it comes back;
// every setter takes an absolute value, so applying twice leaves the same state as once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/progression/upgrade_data.h"

namespace woodyard {

class AssistantAi;
class Converter;
class DrillController;
class Inventory;
class PlayerController;
class SawBladeController;
class StackerCountText;
class VacuumController;
class WheelRotator;

// Shared subscription: listen while enabled, apply the current values on enable.
class UpgradeHandler : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void Apply(UpgradeCategoryType type, float value) = 0;
  // Applies the current value of each handled category, in the handler's order.
  virtual void ApplyCurrentValues() = 0;
  void ApplyCurrent(UpgradeCategoryType type);
};

class PlayerUpgradeHandler : public UpgradeHandler {
 public:
  engine::Ref<PlayerController> controller;
  engine::Ref<Inventory> inventory;

  void SetPlayerSpeed(float value);
  void SetPlayerCapacity(float value);
  // Booster hook.
  void EnableSuperSpeed(bool enable);

 protected:
  void Apply(UpgradeCategoryType type, float value) override;
  void ApplyCurrentValues() override;
};

class TractorUpgradeHandler : public UpgradeHandler {
 public:
  engine::Ref<PlayerController> controller;
  engine::Ref<SawBladeController> sawBladeController;
  engine::Ref<VacuumController> vacuumController;
  engine::Ref<DrillController> drillController;
  engine::Ref<WheelRotator> wheelRotator;

  // Booster hooks.
  void EnableTractorSuperSpeed(bool enable);
  void EnableTractorSuperSaw(bool enable);
  void EnableTractorSuperVacuum(bool enable);

 protected:
  void Apply(UpgradeCategoryType type, float value) override;
  void ApplyCurrentValues() override;
};

class AssistantUpgradeHandler : public UpgradeHandler {
 public:
  engine::Ref<AssistantAi> assistant1;
  engine::Ref<AssistantAi> assistant2;
  engine::Ref<Inventory> assistant1Inventory;
  engine::Ref<Inventory> assistant2Inventory;

 protected:
  void Apply(UpgradeCategoryType type, float value) override;
  void ApplyCurrentValues() override;
};

class ConverterUpgradeHandler : public UpgradeHandler {
 public:
  engine::Ref<Converter> converter;
  engine::Ref<StackerCountText> receiveStackerCountText;

 protected:
  void Apply(UpgradeCategoryType type, float value) override;
  void ApplyCurrentValues() override;
};

}  // namespace woodyard
