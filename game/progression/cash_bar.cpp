// CashBar: the HUD's cash counter.
#include "game/progression/cash_bar.h"

#include <string>

#include "engine/tween/tweens.h"
#include "game/progression/currency_manager.h"

namespace woodyard {

// Shows the current cash as text, refreshed once shortly after Start and then on each
// OnCashUpdated while subscribed.
void CashBar::UpdateText() {
  if (engine::Text* text = cashText.get()) text->SetText(std::to_string(CurrencyManager::Cash()));
}

void CashBar::Start() {
  engine::Tweens::DelayedCall(
      kFirstRefreshDelay, [this] { UpdateText(); }, /*realTime=*/true)
      .SetLink(*this);
  Subscribe();
}

void CashBar::OnEnable() {
  // Before Start has run, Start itself does the subscribing.
  if (!hasStarted()) return;
  // Changes made while disabled were not seen.
  Subscribe();
  UpdateText();
}

void CashBar::OnDisable() {
  CurrencyManager::OnCashUpdated.RemoveOwner(this);
}

void CashBar::Subscribe() {
  // Start and OnEnable both come here; the check prevents a double subscription.
  if (CurrencyManager::OnCashUpdated.HasOwner(this)) return;
  CurrencyManager::OnCashUpdated.Add([this] { UpdateText(); }, this);
}

}  // namespace woodyard
