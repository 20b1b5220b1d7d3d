// Registers the app-service components (native dialogs, connectivity, notification permission,
// rate-us and review, frame-rate tiering, heap pacing), the dialog bridge's start-up hook and the
// scenario commands of the Android and review stand-ins.
#pragma once

namespace woodyard {

void RegisterAppServiceComponents();

}  // namespace woodyard
