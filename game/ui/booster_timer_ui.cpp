// BoosterTimerUIManager and BoosterTimerUI: the rows of running boosters.
#include "game/ui/booster_timer_ui.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/world.h"
#include "game/progression/booster_manager.h"

namespace woodyard {
namespace {

// The variable exists only for its initializer, which registers the reset during static
// initialization. The static Instance belongs to no scene object, so it needs this explicit
// clearing.
[[maybe_unused]] const int kReset = engine::ProcessReset::Register(
    "BoosterTimerUIManager", [] { BoosterTimerUIManager::Instance.reset(); });

}  // namespace

void BoosterTimerUIManager::Awake() {
  Instance = this;
  // The order must match the values of BoosterType, because CreateBoosterUI uses the type as an
  // index. All entries are strings, so the compiler would not notice two that were swapped.
  boosterIcons = {playerSpeedIcon,   tractorSpeedIcon, tractorSawIcon,
                  tractorVacuumIcon, moneyBoxIcon,     supperAssistantIcon};
}

// A null booster gives null without a log line; only a template that yields no row is reported as
// an error.
BoosterTimerUI* BoosterTimerUIManager::CreateBoosterUI(const std::shared_ptr<Booster>& booster) {
  if (!booster) return nullptr;
  engine::GameObject* object = boosterTimerUIPrefab.Instantiate(boosterTimerUIParent.get());
  BoosterTimerUI* row = object ? object->GetComponentInChildren<BoosterTimerUI>(true) : nullptr;
  if (!row) {
    engine::LogError("BoosterTimerUIManager: the row template '" + boosterTimerUIPrefab.path() +
                     "' has no BoosterTimerUI");
    // Without this, an object that was instantiated but has no row component would stay behind
    // under the column.
    if (object) engine::Destroy(object);
    return nullptr;
  }
  const auto index = static_cast<size_t>(booster->boosterType);
  // A type beyond the icon table gets an empty icon name instead of reading past the array.
  row->Init(booster, index < boosterIcons.size() ? boosterIcons[index] : std::string());
  return row;
}

// Counts only direct children that carry the row component, so other objects under the parent do
// not add to the result.
int BoosterTimerUIManager::RowCount() const {
  engine::Transform* parent = boosterTimerUIParent.get();
  if (!parent) return 0;
  int count = 0;
  for (engine::Transform* child : parent->children())
    if (engine::Ref<BoosterTimerUI>(child->gameObject().GetComponent<BoosterTimerUI>())) ++count;
  return count;
}

std::string BoosterTimerUI::TimerText(float remaining) {
  // The last tick may land just under zero; the row goes in that frame, showing 00:00.
  const float left = remaining > 0 ? remaining : 0;
  // Minutes do not roll over into hours: 3725 seconds reads 62:05. Both parts are rounded down, so
  // 59.9 reads 00:59.
  const int minutes = static_cast<int>(std::floor(left / 60.0f));
  const int seconds = static_cast<int>(std::floor(std::fmod(left, 60.0f)));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
  return buffer;
}

void BoosterTimerUI::Init(const std::shared_ptr<Booster>& shown, const std::string& boosterIcon) {
  // Must run before the field is overwritten, since Unsubscribe works on the stored booster;
  // otherwise a reused row would keep receiving the old booster's ticks.
  Unsubscribe();
  booster = shown;
  if (engine::Image* image = icon.get()) image->sprite = boosterIcon;
  if (!booster) return;
  // The handlers capture a plain `this`, so they must be removed before the row goes. Passing
  // `this` as the owner lets RemoveOwner find them later.
  booster->OnTimerUpdate.Add([this](Booster& b, float remaining) { UpdateTimer(b, remaining); },
                             this);
  booster->OnComplete.Add([this](Booster& b) { HandleComplete(b); }, this);
}

void BoosterTimerUI::UpdateTimer(Booster& /*shown*/, float remaining) {
  if (engine::Text* text = timerText.get()) text->SetText(TimerText(remaining));
}

void BoosterTimerUI::HandleComplete(Booster& /*shown*/) {
  // Removing the handlers first keeps further ticks from reaching a row that is being destroyed.
  Unsubscribe();
  engine::Destroy(&gameObject());
}

// Covers rows destroyed while their booster still runs: the booster is shared and can outlive the
// row. After HandleComplete this is a repeated removal.
void BoosterTimerUI::OnDestroy() {
  Unsubscribe();
}

void BoosterTimerUI::Unsubscribe() {
  if (!booster) return;
  booster->OnTimerUpdate.RemoveOwner(this);
  booster->OnComplete.RemoveOwner(this);
}

}  // namespace woodyard
