// ToolSelectButton: the click.
#include "game/ui/tool_select_button.h"

#include "game/core/haptic_feedback_manager.h"
#include "game/core/sound_manager.h"
#include "game/production/tractor_tools_manager.h"

namespace woodyard {

// Passes the button's tool to the manager; the sound and vibration follow even when no manager is
// assigned.
void ToolSelectButton::OnClick() {
  if (TractorToolsManager* manager = tractorToolsManager.get()) manager->SelectTool(toolType);
  SoundManager::PlayButtonSound();
  HapticFeedbackManager::TapPeekVibrate();
}

}  // namespace woodyard
