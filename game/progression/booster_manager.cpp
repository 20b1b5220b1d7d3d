// BoosterManager: activation, the per-frame countdown, the effects and the end announcement.
#include "game/progression/booster_manager.h"

#include <cstdio>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/time.h"
#include "game/core/region_save.h"
#include "game/production/assitant_manager.h"
#include "game/progression/currency_manager.h"
#include "game/progression/upgrade_handlers.h"
#include "game/ui/booster_timer_ui.h"

namespace woodyard {
namespace {

// Runs timed boosters from activation to end. ActivateBooster wires a new Booster's three events
// to the manager, and Activate fires the start handler, which switches the effect on. Update then
// counts the list down each frame, and a booster that runs out switches its effect off through
// HandleComplete, leaves the list and is announced on OnBoosterCompleted. The money box differs:
// it changes no handler, counts its reward as incoming at the start and turns it into cash when
// the icons land. The event is static and outlives a manager, so it is cleared on a process reset.
[[maybe_unused]] const int kReset = engine::ProcessReset::Register(
    "BoosterManager", [] { BoosterManager::OnBoosterCompleted.Clear(); });

std::string TypeName(BoosterType type) {
  return std::string(BoosterTypeName(type));
}

// Where the template's root stands: the special assistant comes out there.
engine::Vec3 TemplateRootPosition(const engine::TemplateRef& file) {
  // A file that fails to load, or a position that is not three numbers, gives a default Vec3, so
  // the assistant is still spawned.
  std::string error;
  auto json = engine::Assets::LoadJson(file.path(), error);
  engine::Vec3 at;
  if (!json || !json->is_object()) return at;
  const auto it = json->find("position");
  if (it == json->end() || !it->is_array() || it->size() != 3) return at;
  for (const auto& v : *it)
    if (!v.is_number()) return at;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace

// The state is set before OnStart fires, so start handlers already see an active booster with its
// full time.
void Booster::Activate() {
  isActive = true;
  remainingTime = duration;
  OnStart.Invoke(*this);
}

void Booster::Update(float deltaTime) {
  if (!isActive) return;
  // The last tick can pass a value below zero: 0.01 s left and a 0.016 s frame gives -0.006.
  remainingTime -= deltaTime;
  OnTimerUpdate.Invoke(*this, remainingTime);
  if (remainingTime <= 0) {
    // Cleared before OnComplete, so IsBoosterActive already answers false for this type while the
    // completion handlers run, although the booster is still listed.
    isActive = false;
    OnComplete.Invoke(*this);
  }
}

std::string BoosterManager::FormatSeconds(float seconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(seconds));
  return buffer;
}

bool BoosterManager::IsBoosterActive(BoosterType type) const {
  for (const auto& b : activeBoosters)
    if (b && b->boosterType == type && b->isActive) return true;
  return false;
}

Booster* BoosterManager::ActivateBooster(BoosterType type, float duration) {
  if (IsBoosterActive(type)) {
    engine::Log("Booster " + TypeName(type) + " is already active, ignoring duplicate.");
    return nullptr;
  }
  auto booster = std::make_shared<Booster>(type, duration);
  booster->OnStart.Add([this](Booster& b) { HandleStart(b); }, this);
  booster->OnTimerUpdate.Add([this](Booster& b, float remaining) { HandleTick(b, remaining); },
                             this);
  booster->OnComplete.Add([this](Booster& b) { HandleComplete(b); }, this);
  // HandleStart runs inside this call, before the booster is in activeBoosters, so start code
  // cannot look it up there.
  booster->Activate();
  activeBoosters.push_back(booster);
  if (BoosterTimerUIManager* rows = BoosterTimerUIManager::Instance.get()) {
    rows->CreateBoosterUI(booster);
  } else {
    engine::LogWarning("BoosterManager: no BoosterTimerUIManager in the scene; booster " +
                       TypeName(type) + " runs without its timer row");
  }
  // The list owns the booster; this plain pointer is good for as long as some shared_ptr holds it.
  return booster.get();
}

void BoosterManager::Update() {
  const float delta = engine::Time::deltaTime();
  // Walks backwards so that erasing is harmless to the walk: if index 1 of 3 ends, index 2 moves
  // down to 1, but it was already updated, and the loop goes on at 0. A booster added meanwhile
  // goes to the end and first counts down next frame.
  for (int i = static_cast<int>(activeBoosters.size()) - 1; i >= 0; --i) {
    // Held here: a completion handler may start another booster, which grows the list.
    std::shared_ptr<Booster> booster = activeBoosters[static_cast<size_t>(i)];
    booster->Update(delta);
    if (booster->isActive) continue;
    activeBoosters.erase(activeBoosters.begin() + i);
    // Announced after the erase, so listeners find the finished booster gone from the list.
    OnBoosterCompleted.Invoke(booster->boosterType);
  }
}

void BoosterManager::HandleStart(Booster& booster) {
  engine::Log("Booster " + TypeName(booster.boosterType) + " started for " +
              FormatSeconds(booster.duration) + " seconds.");
  SetEffect(booster.boosterType, true);
  if (booster.boosterType == BoosterType::MoneyBox) CountMoneyBox(booster);
}

void BoosterManager::HandleTick(Booster& /*booster*/, float /*remaining*/) {}

void BoosterManager::HandleComplete(Booster& booster) {
  engine::Log("Booster " + TypeName(booster.boosterType) + " completed.");
  SetEffect(booster.boosterType, false);
  if (booster.boosterType != BoosterType::MoneyBox) return;
  // The event hands over a reference, but the payment needs shared ownership. The search finds it
  // because Update erases a booster after its completion handlers have run.
  for (const auto& b : activeBoosters) {
    if (b.get() == &booster) {
      PayMoneyBox(b);
      return;
    }
  }
}

void BoosterManager::SetEffect(BoosterType type, bool enable) {
  switch (type) {
    case BoosterType::PlayerSpeed:
      if (PlayerUpgradeHandler* h = playerUpgradeHandler.get())
        h->EnableSuperSpeed(enable);
      else
        engine::LogWarning("BoosterManager: no playerUpgradeHandler; PlayerSpeed changes nothing");
      break;
    case BoosterType::TractorSpeed:
    case BoosterType::TractorSaw:
    case BoosterType::TractorVacuum: {
      TractorUpgradeHandler* h = tractorUpgradeHandler.get();
      if (!h) {
        engine::LogWarning("BoosterManager: no tractorUpgradeHandler; " + TypeName(type) +
                           " changes nothing");
        break;
      }
      if (type == BoosterType::TractorSpeed) h->EnableTractorSuperSpeed(enable);
      if (type == BoosterType::TractorSaw) h->EnableTractorSuperSaw(enable);
      if (type == BoosterType::TractorVacuum) h->EnableTractorSuperVacuum(enable);
      break;
    }
    case BoosterType::MoneyBox:
      break;  // pays at its end
    case BoosterType::SuperAssistant:
      if (enable)
        StartSuperAssistant();
      else
        EndSuperAssistant();
      break;
  }
}

void BoosterManager::StartSuperAssistant() {
  AssitantManager* assistants = AssitantManager::instance.get();
  if (!assistants) {
    engine::LogWarning(
        "BoosterManager: no AssitantManager in the scene; SuperAssistant runs without an "
        "assistant");
    return;
  }
  assistants->SpawnSpecialAssistant(TemplateRootPosition(assistants->specialAssistant));
}

void BoosterManager::EndSuperAssistant() {
  if (AssitantManager* assistants = AssitantManager::instance.get())
    assistants->DestroySpecialAssistant();
}

void BoosterManager::CountMoneyBox(Booster& booster) {
  if (booster.rewardCounted) return;
  booster.rewardCounted = true;
  // Saved with the cash from now on (cash + incoming), so leaving before the end loses nothing.
  CurrencyManager::AddIncoming(kMoneyBoxReward);
  RegionSave::RequestCommit();
}

void BoosterManager::PayMoneyBox(const std::shared_ptr<Booster>& booster) {
  if (!booster->rewardCounted || booster->rewardLanded) return;
  // The lambda's copy of the pointer keeps the booster alive after Update erases it, until the
  // icons arrive. rewardLanded is set there and not here, so the 1000 stays incoming during the
  // flight.
  CurrencyManager::AnimateCash([booster] {
    if (booster->rewardLanded) return;
    booster->rewardLanded = true;
    CurrencyManager::LandIncoming(kMoneyBoxReward);
  });
}

}  // namespace woodyard
