// CurrencyManager: the game's one currency, a process-wide amount with a change event. It loads the
// region's amount in its start step and saves it half a second of game time after the last change
// (a stream of money landings costs one write); a pending save is written at once when the
// application pauses or quits, so leaving the game inside that half second loses nothing. It also
// owns the cash icon flight, a burst of icons flying to the cash counter.
//
// Money on its way into cash (a bundle flying from the pile to the worker) is already out of its
// pile's record, so the saved amount counts it: the region saves cash + incoming, and the landing
// moves the value from incoming to cash without changing what is saved.
#pragma once

#include <string>

#include <functional>

#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/region_save.h"

namespace woodyard {

// a + b held within the int range (cash has no floor, but it must never wrap around).
int SaturatingAdd(int a, int b);

class CurrencyManager : public engine::Component, public SavedStore {
 public:
  static constexpr const char* kCashKey = "Cash";  // after the region prefix
  static constexpr float kSaveDelay = 0.5f;
  static constexpr int kMinIcons = 1;
  static constexpr int kMaxIcons = 20;

  static inline engine::Event<> OnCashUpdated;

  // No floor and no ceiling is applied: callers test affordability before subtracting. An equal
  // value does nothing.
  static int Cash() { return cash; }
  static void SetCash(int value);
  // Cash = Cash + amount, saturated at the int range; what every payment and reward goes through.
  static void AddCash(int amount);
  // A payment has left its store and will land later through LandIncoming.
  static void AddIncoming(int amount);
  // The payment lands: Cash += amount, and it is no longer incoming.
  static void LandIncoming(int amount);
  static int Incoming() { return incoming; }
  static void ClearIncoming() { incoming = 0; }

  bool HasUnsavedChange() const override { return saveCashTimer > 0 || unsaved_; }
  void SaveChange() override { SaveCash(); }
  // Writes the amount now instead of after the countdown: for a payment that is committed together
  // with what it bought (an upgrade level), which is written at once.
  static void SaveCashNow();

  // Flies the icons; onComplete (may be empty) runs when the last one arrives. Without a manager
  // or an icon template there is nothing to fly, and onComplete runs at once so a reward paid on
  // arrival is not lost.
  static void AnimateCash(std::function<void()> onComplete);

  float saveCashTimer = -1;  // no save pending while not above 0
  int cashAmountOnGameStart = 60;
  engine::TemplateRef cashPrefab;
  engine::TransformRef starsParent;
  engine::TransformRef cashTargetTransform;
  int cashCount = 8;
  float spawnRadius = 300;
  float animDuration = 0.7f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<CurrencyManager> instance;
  static inline int cash = 0;
  static inline int incoming = 0;

  void SaveCash();
  bool unsaved_ = false;
  std::string saveKey_;  // kept from the start step: the region's manager goes first at teardown
  void FlyIcons(std::function<void()> onComplete);
};

}  // namespace woodyard
