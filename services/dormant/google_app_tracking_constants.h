// GoogleAppTrackingConstants: the app-tracking answer in the preferences store
// ("GoogleAppTracking", 1 or 0). Nothing in this build asks for it.
#pragma once

namespace woodyard {

class GoogleAppTrackingConstants {
 public:
  static constexpr const char* kKey = "GoogleAppTracking";

  static void setAppTracking(bool target);
  static bool hasShownGpAppTrackiing();
};

}  // namespace woodyard
