// InternetCheck: a connectivity watch. While the device can reach a network it checks again once
// per frame; when it cannot, it logs "No internet connection" and shows the native alert "No
// Internet Connection" whose "Try Again" button checks again. While the alert is up nothing is
// checked. The per-frame check is a pending flag read in Update, so polling allocates nothing.
//
// When the component goes, its pending check goes with it and its open alert's request is
// cancelled; an answer that still arrives finds nothing to call.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace woodyard {

class InternetCheck : public engine::Component {
 public:
  void CheckConnection();
  void Retry_Btn_Clicked();

  bool isWaitingForAlert() const { return !alertId_.empty(); }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Internet();
  void ShowNativeAlert();

  bool checkPending_ = false;  // a zero-second delayed call of Internet
  std::string alertId_;        // the open offline alert's request
};

}  // namespace woodyard
