// UiPanel open and close steps.
#include "game/ui/ui_panel.h"

#include "game/core/sound_manager.h"
#include "services/ads/ads_manager.h"

namespace woodyard {

// Runs the shared open and close steps, switching the flag and the visual root before raising the
// event, so listeners see the new state.
void UiPanel::OpenPanel() {
  isOpen = true;
  if (panelUi) panelUi->SetActive(true);
  onOpen.Invoke();
  if (openSound) SoundManager::PlaySfx(openSound, 1, 1);
  AdsManager::ShowMrec(kMrecPlacement);
}

void UiPanel::ClosePanel() {
  isOpen = false;
  if (panelUi) panelUi->SetActive(false);
  onClose.Invoke();
  AdsManager::HideMrec();
}

}  // namespace woodyard
