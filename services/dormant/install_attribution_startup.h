// InstallAttributionStartup: the install-attribution SDK's start-up component. It publishes
// itself and otherwise waits: its start and connect steps are empty, and nothing calls its two
// purchase-report forwarders (this build sells nothing).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace woodyard {

class InstallAttributionStartup : public engine::Component {
 public:
  static inline engine::Ref<InstallAttributionStartup> instance;

  void Connect() {}

  void Awake() override { instance = this; }
  void Start() override {}

 private:
  void ReportGooglePurchase(const std::string& productId, const std::string& price,
                            const std::string& currency, const std::string& purchaseToken);
  void ReportApplePurchase(const std::string& productId, const std::string& price,
                           const std::string& currency, const std::string& receipt);
};

}  // namespace woodyard
