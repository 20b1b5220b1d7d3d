// InternetCheck: polling while reachable, the offline alert while not.
#include "services/native/internet_check.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/device/network.h"
#include "services/native/native_popups.h"

namespace woodyard {

// Only raises the flag, so the first check runs from Update, not inside Start.
void InternetCheck::Start() {
  checkPending_ = true;
}

void InternetCheck::Update() {
  if (!checkPending_) return;
  // Lowered before the check because CheckConnection raises it again while the network is
  // reachable; lowering it afterwards would end the polling after one check.
  checkPending_ = false;
  Internet();
}

void InternetCheck::Internet() {
  CheckConnection();
}

void InternetCheck::CheckConnection() {
  if (engine::Network::isReachable()) {
    checkPending_ = true;  // again next frame
    return;
  }
  engine::Log("No internet connection");
  ShowNativeAlert();
}

void InternetCheck::ShowNativeAlert() {
  engine::Ref<InternetCheck> self(this);
  alertId_ =
      NativePopups::ShowAlert("No Internet Connection",
                              "Check Your Internet Connection And Try Again.", "Try Again", [self] {
                                if (InternetCheck* check = self.get()) {
                                  // Emptied before the retry: a retry that fails stores a new
                                  // alert's identifier, and clearing later would wipe it and leave
                                  // OnDestroy nothing to cancel.
                                  check->alertId_.clear();
                                  check->Retry_Btn_Clicked();
                                }
                              });
}

void InternetCheck::Retry_Btn_Clicked() {
  // Success raises the flag and polling resumes; failure opens a fresh alert.
  CheckConnection();
}

void InternetCheck::OnDestroy() {
  checkPending_ = false;
  if (!alertId_.empty()) NativePopups::Cancel(alertId_);
  alertId_.clear();
}

}  // namespace woodyard
