// The app-tracking preference.
#include "services/dormant/google_app_tracking_constants.h"

#include "engine/storage/preferences.h"

namespace woodyard {

void GoogleAppTrackingConstants::setAppTracking(bool target) {
  engine::Preferences::SetInt(kKey, target ? 1 : 0);
  engine::Preferences::Save();
}

bool GoogleAppTrackingConstants::hasShownGpAppTrackiing() {
  // A key that was never written reads as 0, so an answer not yet given and a refusal both return
  // false.
  return engine::Preferences::GetInt(kKey, 0) == 1;
}

}  // namespace woodyard
