// Tova_NotificationPermission: the start-count rule and the permission request.
#include "services/native/tova_notification_permission.h"

#include <string>

#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "sdk/android/android_sdk.h"
#include "services/ads/ad_constants.h"

namespace woodyard {

int Tova_NotificationPermission::PremissionCount() {
  // A missing preference reads as 0, which makes the very first start one that asks.
  return engine::Preferences::GetInt(kCountKey, 0);
}

void Tova_NotificationPermission::SetPremissionCount(int value) {
  engine::Preferences::SetInt(kCountKey, value);
}

std::optional<int> Tova_NotificationPermission::AndroidVersion() {
  return sdk::Android().SdkInt();
}

void Tova_NotificationPermission::Start() {
  const std::optional<int> level = AndroidVersion();
  if (!level) {
    engine::LogError("Notification permission: the Android build level cannot be read");
    return;
  }
  // Returns before the counter is touched, so starts on older systems do not use up places in the
  // five-start cycle.
  if (*level <= 32) return;
  const int n = PremissionCount();
  SetPremissionCount(n + 1);
  // n is the count before this start: 0 on the first and 5 on the sixth, which ask, while 1 to 4
  // do not. The new count is already stored, so skipped starts advance the cycle too.
  if (n % 5 != 0) return;
  RequestNotificationPermission();
}

void Tova_NotificationPermission::RequestNotificationPermission() {
  sdk::AndroidBridge& android = sdk::Android();
  const std::optional<int> granted = android.CheckSelfPermission(kPermission);
  if (!granted) {
    engine::LogError("Notification permission: checkSelfPermission failed");
    return;
  }
  // Android reports a granted permission as 0.
  if (*granted == 0) return;
  // The system's permission dialog covers the game: the next app-open attempt is skipped.
  const bool wasShowing = AdConstants::IsAdWasShowing;
  AdConstants::IsAdWasShowing = true;
  if (!android.RequestPermissions({kPermission}, 0)) {
    AdConstants::IsAdWasShowing = wasShowing;  // nothing covered the screen
    engine::LogError("Notification permission: requestPermissions failed");
  }
}

}  // namespace woodyard
