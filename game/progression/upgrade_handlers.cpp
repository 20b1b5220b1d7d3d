// Upgrade handlers: the category-to-setter tables.
#include "game/progression/upgrade_handlers.h"

#include "game/control/player_controller.h"
#include "game/control/wheel_rotator.h"
#include "game/production/assistant_ai.h"
#include "game/production/converter.h"
#include "game/production/drill_controller.h"
#include "game/production/inventory.h"
#include "game/production/saw_blade_controller.h"
#include "game/production/stacker_count_text.h"
#include "game/production/vacuum_controller.h"
#include "game/progression/upgrade_manager.h"

namespace woodyard {

using Type = UpgradeCategoryType;

// Routes upgrade values from the manager to the objects they change. A value arrives in two ways,
// by the OnUpgradeApplied event while the handler is enabled and by ApplyCurrentValues at the
// moment it is enabled, and both end in the subclass's Apply. Apply picks the setter by category
// and skips targets that are not there. The handlers keep no copy of the values, so the manager's
// index stays the only source.
void UpgradeHandler::OnEnable() {
  // The lambda holds a raw `this`, so the listener must not outlive the handler. Passing `this` as
  // owner as well is what lets OnDisable remove exactly this handler's listener.
  UpgradeManager::OnUpgradeApplied.Add(
      [this](UpgradeCategoryType type, float value) { Apply(type, value); }, this);
  ApplyCurrentValues();
}

void UpgradeHandler::OnDisable() {
  UpgradeManager::OnUpgradeApplied.RemoveOwner(this);
}

void UpgradeHandler::ApplyCurrent(UpgradeCategoryType type) {
  // Without a manager, or a category with no levels, there is no value to apply: the target keeps
  // its scene value rather than a speed or capacity of 0.
  UpgradeManager* manager = UpgradeManager::instance.get();
  if (!manager) return;
  const UpgradeCategory* category = manager->FindCategory(type);
  if (!category || category->upgrades.empty()) return;
  // If the manager's Start has not run yet, the index reads as 0 and the starting level is
  // applied; the announcement in Start then brings the saved one.
  Apply(type, manager->GetCurrentValue(type));
}

// ---- worker ----

void PlayerUpgradeHandler::SetPlayerSpeed(float value) {
  // With no target the value is dropped, not queued; the next enable or purchase supplies it
  // again.
  if (PlayerController* c = controller.get()) c->SetSpeed(value);
}

void PlayerUpgradeHandler::SetPlayerCapacity(float value) {
  if (Inventory* i = inventory.get()) i->SetCapacity(value);
}

void PlayerUpgradeHandler::EnableSuperSpeed(bool enable) {
  // A flag beside the speed value: neither a purchase nor re-applying the current speed through
  // this handler changes it.
  if (PlayerController* c = controller.get()) c->superSpeedEnabled = enable;
}

void PlayerUpgradeHandler::Apply(UpgradeCategoryType type, float value) {
  if (type == Type::PlayerSpeed) SetPlayerSpeed(value);
  if (type == Type::PlayerCapacity) SetPlayerCapacity(value);
}

void PlayerUpgradeHandler::ApplyCurrentValues() {
  // Each category that Apply handles needs a line here as well, or a purchase made while the
  // handler was disabled would not reach the target on enable.
  ApplyCurrent(Type::PlayerSpeed);
  ApplyCurrent(Type::PlayerCapacity);
}

// ---- tractor ----

void TractorUpgradeHandler::EnableTractorSuperSpeed(bool enable) {
  // The two references are tested separately, so a tractor without a wheel rotator still gets its
  // super speed.
  if (PlayerController* c = controller.get()) c->superSpeedEnabled = enable;
  if (WheelRotator* w = wheelRotator.get()) w->EnableSuperSpeed(enable);
}

void TractorUpgradeHandler::EnableTractorSuperSaw(bool enable) {
  if (SawBladeController* s = sawBladeController.get()) s->EnableSuperTool(enable);
}

void TractorUpgradeHandler::EnableTractorSuperVacuum(bool enable) {
  if (VacuumController* v = vacuumController.get()) v->EnableSuperTool(enable);
}

void TractorUpgradeHandler::Apply(UpgradeCategoryType type, float value) {
  switch (type) {
    case Type::TractorSpeed:
      if (PlayerController* c = controller.get()) c->SetSpeed(value);
      break;
    case Type::TractorVacuumRadius:
      if (VacuumController* v = vacuumController.get()) v->SetVacuumRadius(value);
      break;
    case Type::TractorSawBladeDamage:
      if (SawBladeController* s = sawBladeController.get()) s->SetSawBladeDamage(value);
      break;
    case Type::TractorDrillDamage:
      if (DrillController* d = drillController.get()) d->SetDrillDamage(value);
      break;
    // Normal, not an error: the event goes out for all categories, and those of the worker, the
    // assistants and the converter end up here.
    default:
      break;
  }
}

void TractorUpgradeHandler::ApplyCurrentValues() {
  ApplyCurrent(Type::TractorSpeed);
  ApplyCurrent(Type::TractorSawBladeDamage);
  ApplyCurrent(Type::TractorVacuumRadius);
  ApplyCurrent(Type::TractorDrillDamage);
}

// ---- assistants ----

void AssistantUpgradeHandler::Apply(UpgradeCategoryType type, float value) {
  switch (type) {
    // Speed belongs to the assistant's AI and capacity to its inventory, so each assistant needs
    // two references. If only one is set, the other value is skipped without affecting it.
    case Type::Assistant1Speed:
      if (AssistantAi* a = assistant1.get()) a->SetSpeed(value);
      break;
    case Type::Assistant1Capacity:
      if (Inventory* i = assistant1Inventory.get()) i->SetCapacity(value);
      break;
    case Type::Assistant2Speed:
      if (AssistantAi* a = assistant2.get()) a->SetSpeed(value);
      break;
    case Type::Assistant2Capacity:
      if (Inventory* i = assistant2Inventory.get()) i->SetCapacity(value);
      break;
    default:
      break;
  }
}

void AssistantUpgradeHandler::ApplyCurrentValues() {
  ApplyCurrent(Type::Assistant1Capacity);
  ApplyCurrent(Type::Assistant1Speed);
  ApplyCurrent(Type::Assistant2Capacity);
  ApplyCurrent(Type::Assistant2Speed);
}

// ---- converter ----

void ConverterUpgradeHandler::Apply(UpgradeCategoryType type, float value) {
  Converter* c = converter.get();
  // Both categories share this one target, so a single test covers them; the count text is not
  // refreshed either when there is no converter.
  if (!c) return;
  if (type == Type::ConverterSpeed) c->SetSpeed(value);
  if (type == Type::ConverterCapacity) {
    c->SetCapacity(value);
    // Refreshed after SetCapacity, so the text is not redrawn while the old capacity still stands.
    // A speed change leaves it alone.
    if (StackerCountText* text = receiveStackerCountText.get()) text->UpdateItemCountText();
  }
}

void ConverterUpgradeHandler::ApplyCurrentValues() {
  // Goes through Apply, so enabling the handler refreshes the count text too.
  ApplyCurrent(Type::ConverterCapacity);
  ApplyCurrent(Type::ConverterSpeed);
}

}  // namespace woodyard
