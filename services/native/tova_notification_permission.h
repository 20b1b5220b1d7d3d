// Tova_NotificationPermission: on Android 13 and later (build level above 32) asks for the
// notification permission on the 1st, 6th, 11th and every fifth start of the component after
// that, counting starts in the preference "PremissionCount". Nothing observes the answer.
#pragma once

#include <optional>

#include "engine/core/component.h"

namespace woodyard {

class Tova_NotificationPermission : public engine::Component {
 public:
  static constexpr const char* kCountKey = "PremissionCount";
  static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";

  static int PremissionCount();
  static void SetPremissionCount(int value);

  void Start() override;

 private:
  static std::optional<int> AndroidVersion();
  static void RequestNotificationPermission();
};

}  // namespace woodyard
