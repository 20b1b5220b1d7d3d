// NativePopups: the platform's native dialogs. Only the alert exists so far, and with no native
// dialog layer it is logged and answered at once until the dialog bridge exists.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace woodyard {

class NativePopups {
 public:
  struct Alert {
    std::string title, message, okText;
  };

  static void ShowAlert(const std::string& title, const std::string& message,
                        const std::string& okText, std::function<void(int)> onOk);
  // The alerts shown in this process, oldest first (tests, the desktop dialog).
  static const std::vector<Alert>& shownAlerts();
  static void Reset();
};

}  // namespace woodyard
