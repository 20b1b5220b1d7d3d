// OpenPanelButton: queue, click sound, tap, analytics event, in that order.
#include "game/ui/open_panel_button.h"

#include "game/core/haptic_feedback_manager.h"
#include "game/core/sound_manager.h"
#include "game/ui/panel_manager.h"
#include "services/analytics/tova_analysis_manager.h"

namespace woodyard {

void OpenPanelButton::OnClick() {
  if (PanelManager* manager = PanelManager::instance.get()) manager->AddPanel(panel.get());
  SoundManager::PlayButtonSound();
  HapticFeedbackManager::TapPeekVibrate();
  if (!analyticEvent.empty()) TovaAnalysisManager::CustomEvent(analyticEvent);
}

}  // namespace woodyard
