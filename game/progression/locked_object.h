// LockedObject and PricedLockedObject: scene objects that start locked and are unlocked for good.
// The lock's state lives in the typed save file under the region prefix and the lock's id
// (true = still locked, absent = locked); a priced lock also keeps what has been paid towards it
// under prefix + id + "paid". Both are written at once into the frame's saves, and the region
// commits at the end of that frame with its cash (and every other changed store), so a kill never
// keeps a payment or an unlock without the cash it took, or the other way round. The scene is
// authored locked: the start step applies a saved unlock silently, and a live Unlock adds the
// event, the sound and the analytics.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/region_save.h"

namespace woodyard {

class LockedObject : public engine::Component, public SavedStore {
 public:
  static constexpr const char* kPaidSuffix = "paid";

  std::string id;
  std::vector<engine::Ref<engine::GameObject>> objectsToEnable;
  std::vector<engine::Ref<engine::GameObject>> objectsToDisable;
  // Hidden only when the region starts with the lock already open; a live unlock leaves them.
  std::vector<engine::Ref<engine::GameObject>> objectsToDisableOnStartIfLock;
  engine::WiredEvent<> onUnlock;
  std::string analyticEvent;
  engine::AudioClipRef unlockSound;

  // Read from the save file on every use (the prefix is known from the start step on).
  bool Locked() const;
  void SetLocked(bool value);
  bool Unlocked() const { return !Locked(); }
  void SetUnlocked(bool value) { SetLocked(!value); }

  void Start() override;
  void OnDestroy() override;
  // Repeats every step when called again; callers that must not repeat it test Locked first.
  virtual void Unlock();
  virtual bool CanUnlock() const { return true; }

  // Every write is in the frame's saves already; after a failed commit the region asks for them
  // again, and the values this lock wrote are written once more.
  bool HasUnsavedChange() const override { return false; }
  void SaveChange() override;

 protected:
  // prefix + id, and + "paid". Built on first use and kept, so a pad that reads the lock every
  // frame builds no strings; rebuilt when the id or the region's prefix has changed.
  const std::string& SaveKey() const;
  const std::string& PaidKey() const;
  // A value was written: the region commits at the end of this frame, with the cash.
  void Written();

 private:
  void WriteLocked(bool locked);
  void BuildKeys() const;

  std::optional<bool> writtenLocked_;
  bool joined_ = false;

  mutable std::string keyId_;
  mutable std::string keyPrefix_;
  mutable std::string saveKey_;
  mutable std::string paidKey_;
  mutable bool keysBuilt_ = false;
};

class PricedLockedObject : public LockedObject {
 public:
  int price = 0;
  std::string unlockName;

  // Held within 0 .. price when read, so a stored value out of range cannot overpay or underflow.
  int Paid() const;
  void SetPaid(int value);
  int Remaining() const { return price - Paid(); }
  // A negative price is free.
  int EffectivePrice() const { return price < 0 ? 0 : price; }
  // Paid / price, 0 to 1; a lock with nothing to pay counts as fully paid.
  float PaidFraction() const;

  // Cash above 0.
  bool CanUnlock() const override;
  void SaveChange() override;

 private:
  void WritePaid(int paid);

  std::optional<int> writtenPaid_;
};

}  // namespace woodyard
