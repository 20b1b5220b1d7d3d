// LockedObject and PricedLockedObject: the saved flag and payment, the start step and Unlock.
#include "game/progression/locked_object.h"

#include <algorithm>

#include "engine/storage/save_file.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/progression/currency_manager.h"
#include "services/analytics/tova_analysis_manager.h"

namespace woodyard {
namespace {

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& ref : objects) {
    if (engine::GameObject* o = ref.get()) o->SetActive(active);
  }
}

}  // namespace

std::string LockedObject::SaveKey() const {
  return GameManager::SaveKeyPrefix() + id;
}

bool LockedObject::Locked() const {
  return engine::SaveFile::Load(SaveKey(), true);
}

void LockedObject::SetLocked(bool value) {
  WriteLocked(value);
}

void LockedObject::WriteLocked(bool locked) {
  engine::SaveFile::Save(SaveKey(), locked);
}

void LockedObject::Start() {
  if (Locked()) return;
  SetAllActive(objectsToEnable, true);
  SetAllActive(objectsToDisable, false);
  SetAllActive(objectsToDisableOnStartIfLock, false);
}

void LockedObject::Unlock() {
  SetLocked(false);
  SetAllActive(objectsToEnable, true);
  SetAllActive(objectsToDisable, false);
  onUnlock.Invoke();
  if (unlockSound) SoundManager::PlaySfx(unlockSound, 1, 1);
  if (!analyticEvent.empty()) TovaAnalysisManager::CustomEvent(analyticEvent);
}

int PricedLockedObject::Paid() const {
  const int stored = engine::SaveFile::Load(SaveKey() + kPaidSuffix, 0);
  return std::clamp(stored, 0, EffectivePrice());
}

void PricedLockedObject::SetPaid(int value) {
  WritePaid(value);
}

void PricedLockedObject::WritePaid(int paid) {
  engine::SaveFile::Save(SaveKey() + kPaidSuffix, paid);
}

float PricedLockedObject::PaidFraction() const {
  if (price <= 0) return 1.0f;
  return std::clamp(static_cast<float>(Paid()) / static_cast<float>(price), 0.0f, 1.0f);
}

bool PricedLockedObject::CanUnlock() const {
  return CurrencyManager::Cash() > 0;
}

}  // namespace woodyard
