// NativePopups: the alert, logged and answered at once.
#include "services/native/native_popups.h"

#include "engine/core/log.h"
#include "engine/core/process_reset.h"

namespace woodyard {
namespace {

std::vector<NativePopups::Alert>& Alerts() {
  static std::vector<NativePopups::Alert> alerts;
  return alerts;
}

[[maybe_unused]] const int kReset =
    engine::ProcessReset::Register("NativePopups", [] { NativePopups::Reset(); });

}  // namespace

void NativePopups::ShowAlert(const std::string& title, const std::string& message,
                             const std::string& okText, std::function<void(int)> onOk) {
  Alerts().push_back({title, message, okText});
  engine::LogWarning("Alert: " + title + " / " + message + " [" + okText + "]");
  if (onOk) onOk(0);
}

const std::vector<NativePopups::Alert>& NativePopups::shownAlerts() {
  return Alerts();
}

void NativePopups::Reset() {
  Alerts().clear();
}

}  // namespace woodyard
