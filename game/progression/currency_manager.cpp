// CurrencyManager: the amount, its debounced save and the cash icon flight.
#include "game/progression/currency_manager.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/storage/save_file.h"
#include "engine/tween/tweens.h"
#include "game/core/game_manager.h"
#include "game/core/haptic_feedback_manager.h"
#include "game/ui/ui_flight.h"

namespace woodyard {
namespace {

// Holds the cash balance in process-wide state, announces changes through OnCashUpdated and saves
// the balance for the region. A change restarts a timer, and Update saves when it runs out, so a
// burst of payments costs one save. Incoming money is promised but not yet spendable: it is saved
// together with the cash, and LandIncoming moves it over, usually once the flying icons arrive.
// The reset drops listeners first, so setting the cash to 0 notifies nobody.
[[maybe_unused]] const int kReset = engine::ProcessReset::Register("CurrencyManager", [] {
  CurrencyManager::OnCashUpdated.Clear();
  // A fresh process holds no cash until a region's manager loads it.
  CurrencyManager::SetCash(0);
  CurrencyManager::ClearIncoming();
});

constexpr float kPopDuration = 0.3f;
constexpr float kMaxIconDelay = 0.3f;

}  // namespace

// Adds in a wider type and clamps, since int overflow is undefined: 2147483647 + 1 stays
// 2147483647.
int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void CurrencyManager::SetCash(int value) {
  // An unchanged amount raises no event, so it does not restart the save timer either.
  if (value == cash) return;
  cash = value;
  OnCashUpdated.Invoke();
}

void CurrencyManager::AddCash(int amount) {
  SetCash(SaturatingAdd(cash, amount));
}

void CurrencyManager::AddIncoming(int amount) {
  incoming = SaturatingAdd(incoming, amount);
  // Cash itself has not changed, so no event starts the timer; the flag records that there is
  // something to save.
  if (CurrencyManager* manager = instance.get()) manager->unsaved_ = true;
}

void CurrencyManager::LandIncoming(int amount) {
  // Lowered before AddCash raises its event. With cash 200 and 1000 incoming, a listener that
  // saves writes 1200, the same total as before the landing, and not 2200.
  incoming = SaturatingAdd(incoming, -amount);
  AddCash(amount);
}

void CurrencyManager::Awake() {
  instance = this;
}

void CurrencyManager::Start() {
  // Loading raises no event: the counter picks the amount up with its delayed refresh.
  saveKey_ = GameManager::SaveKeyPrefix() + kCashKey;
  cash = engine::SaveFile::Load(saveKey_, cashAmountOnGameStart);
  // Every payment tests affordability first, so a saved balance below nothing is damage.
  if (cash < 0) {
    engine::LogWarning("CurrencyManager: saved cash " + std::to_string(cash) + " under '" +
                       saveKey_ + "' is negative; starting from 0");
    cash = 0;
  }
  // Payments of another region that never landed were saved with it.
  incoming = 0;
  // Added after the load, and each later change sets the full delay again.
  OnCashUpdated.Add([this] { saveCashTimer = kSaveDelay; }, this);
  RegionSave::Join(*this);
}

void CurrencyManager::Update() {
  if (saveCashTimer <= 0) return;
  saveCashTimer -= engine::Time::deltaTime();
  if (saveCashTimer <= 0) {
    SaveCash();
    RegionSave::RequestCommit();
  }
}

void CurrencyManager::OnApplicationPause(bool paused) {
  // The debounce may still be waiting, so this commits at once instead of asking for a commit.
  if (paused && HasUnsavedChange()) RegionSave::CommitNow();
}

void CurrencyManager::OnApplicationQuit() {
  if (HasUnsavedChange()) RegionSave::CommitNow();
}

void CurrencyManager::OnDestroy() {
  // The static event outlives this component, and its handler captures this.
  OnCashUpdated.RemoveOwner(this);
  RegionSave::Leave(*this);
}

void CurrencyManager::SaveCashNow() {
  if (CurrencyManager* manager = instance.get()) manager->SaveCash();
}

void CurrencyManager::SaveCash() {
  // Cancels a waiting timed save, as this one already covers it.
  saveCashTimer = -1;
  unsaved_ = false;
  if (saveKey_.empty()) saveKey_ = GameManager::SaveKeyPrefix() + kCashKey;
  engine::SaveFile::Save(saveKey_, SaturatingAdd(cash, incoming));
}

void CurrencyManager::AnimateCash(std::function<void()> onComplete) {
  CurrencyManager* manager = instance.get();
  if (!manager || !manager->cashPrefab) {
    engine::LogWarning("CurrencyManager: no cash icons to fly (no manager or no icon template)");
    // The completion still runs without icons, because callers land their money in it.
    if (onComplete) onComplete();
    return;
  }
  manager->FlyIcons(std::move(onComplete));
}

void CurrencyManager::FlyIcons(std::function<void()> onComplete) {
  const int n = std::clamp(cashCount, kMinIcons, kMaxIcons);
  // Shared by the callbacks of the separate icons, which finish after this function has returned.
  auto finished = std::make_shared<int>(0);
  auto completion = std::make_shared<std::function<void()>>(std::move(onComplete));
  // An icon that could not be built counts as arrived, so the completion still runs.
  auto arrive = [finished, completion, n] {
    *finished += 1;
    if (*finished == n && *completion) (*completion)();
  };

  engine::Transform* parent = starsParent.get();
  engine::Transform* target = cashTargetTransform.get();

  for (int i = 0; i < n; ++i) {
    engine::GameObject* icon = cashPrefab.Instantiate(parent);
    if (!icon) {
      arrive();
      continue;
    }
    const engine::Vec2 offset = engine::Random::insideUnitCircle() * spawnRadius;
    engine::Transform& t = icon->transform();
    t.SetLocalScale({0, 0, 0});
    const float delay = engine::Random::Range(0.0f, kMaxIconDelay);
    // Spreads the arrivals: an animDuration of 1 gives flights of 0.8 to 1.2 s.
    const float flight = engine::Random::Range(0.8f * animDuration, 1.2f * animDuration);

    engine::Tween move = PlaceAndFlyIcon(*icon, parent, target, offset, flight);
    move.SetEase(engine::Ease::InBack);

    engine::Ref<engine::GameObject> iconHandle(icon);
    // The steps run in turn: a 0.2 s delay, the 0.3 s pop and a 1 s flight land the icon after 1.5
    // s.
    engine::Tweens::NewSequence()
        .AppendInterval(delay)
        .Append(engine::Tweens::Scale(t, 1.0f, kPopDuration).SetEase(engine::Ease::OutBack))
        .Append(move)
        .SetLink(*icon)
        .OnComplete([iconHandle, arrive] {
          if (engine::GameObject* o = iconHandle.get()) engine::Destroy(o);
          arrive();
          HapticFeedbackManager::TapPopVibrate();
        });
  }
}

}  // namespace woodyard
