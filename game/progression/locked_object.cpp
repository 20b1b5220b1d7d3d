// LockedObject and PricedLockedObject: the saved flag and payment, the start step and Unlock.
#include "game/progression/locked_object.h"

#include <algorithm>

#include "engine/core/log.h"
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

void LockedObject::BuildKeys() const {
  const GameManager* manager = GameManager::instance.get();
  if (keysBuilt_ && keyId_ == id && manager && keyPrefix_ == manager->saveKeyPrefix) return;
  keyPrefix_ = GameManager::SaveKeyPrefix();  // logs when there is no manager
  keyId_ = id;
  // With the prefix "A_" and the id "gate" the keys become "A_gate" and "A_gatepaid".
  saveKey_ = keyPrefix_ + id;
  paidKey_ = saveKey_ + kPaidSuffix;
  // Without a manager the prefix may still come; build again next time.
  keysBuilt_ = manager != nullptr;
}

const std::string& LockedObject::SaveKey() const {
  BuildKeys();
  return saveKey_;
}

const std::string& LockedObject::PaidKey() const {
  BuildKeys();
  return paidKey_;
}

bool LockedObject::Locked() const {
  return engine::SaveFile::Load(SaveKey(), true);
}

void LockedObject::SetLocked(bool value) {
  WriteLocked(value);
}

void LockedObject::WriteLocked(bool locked) {
  writtenLocked_ = locked;
  engine::SaveFile::Save(SaveKey(), locked);
  Written();
}

void LockedObject::Written() {
  // The lock joins the region's stores at its first write and not before, so a lock that is only
  // read is never asked to save.
  if (!joined_) {
    RegionSave::Join(*this);
    joined_ = true;
  }
  RegionSave::RequestCommit();
}

void LockedObject::SaveChange() {
  // An empty optional means this lock has written nothing, and then no value is put into the save
  // file on its behalf.
  if (writtenLocked_) engine::SaveFile::Save(SaveKey(), *writtenLocked_);
}

void LockedObject::OnDestroy() {
  if (joined_) RegionSave::Leave(*this);
  joined_ = false;
}

void LockedObject::Start() {
  // Every lock without an id would share the region prefix as its key.
  if (id.empty()) engine::LogWarning("LockedObject " + gameObject().Path() + " has no id");
  if (Locked()) return;
  SetAllActive(objectsToEnable, true);
  SetAllActive(objectsToDisable, false);
  SetAllActive(objectsToDisableOnStartIfLock, false);
}

void LockedObject::Unlock() {
  // The flag is written before the event runs, so a listener of onUnlock that asks Locked already
  // gets false.
  SetLocked(false);
  SetAllActive(objectsToEnable, true);
  SetAllActive(objectsToDisable, false);
  onUnlock.Invoke();
  if (unlockSound) SoundManager::PlaySfx(unlockSound, 1, 1);
  if (!analyticEvent.empty()) TovaAnalysisManager::CustomEvent(analyticEvent);
}

int PricedLockedObject::Paid() const {
  const int stored = engine::SaveFile::Load(PaidKey(), 0);
  // With a price of 100 a stored 130 reads as 100. EffectivePrice keeps the upper bound at 0 or
  // more, because std::clamp needs it not to lie below the lower one.
  return std::clamp(stored, 0, EffectivePrice());
}

void PricedLockedObject::SetPaid(int value) {
  WritePaid(value);
}

void PricedLockedObject::WritePaid(int paid) {
  writtenPaid_ = paid;
  engine::SaveFile::Save(PaidKey(), paid);
  Written();
}

void PricedLockedObject::SaveChange() {
  // The base rewrites the flag and this override adds the payment; without the call a retried
  // commit would carry the payment but not the unlock.
  LockedObject::SaveChange();
  if (writtenPaid_) engine::SaveFile::Save(PaidKey(), *writtenPaid_);
}

float PricedLockedObject::PaidFraction() const {
  // This test also keeps a zero divisor out of the division below. With 75 paid of 300 the result
  // is 0.25.
  if (price <= 0) return 1.0f;
  return std::clamp(static_cast<float>(Paid()) / static_cast<float>(price), 0.0f, 1.0f);
}

bool PricedLockedObject::CanUnlock() const {
  return CurrencyManager::Cash() > 0;
}

}  // namespace woodyard
