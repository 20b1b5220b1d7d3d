// The install-attribution SDK: the one call this build has for it, a store-purchase report. No
// code path of the game reaches it; the start-up component keeps it wired for when one does.
#pragma once

#include <string>

namespace sdk {

struct PurchaseReport {
  std::string store;  // "google" or "apple"
  std::string productId;
  std::string price;
  std::string currency;
  std::string receipt;  // the store's receipt or purchase token
};

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;
  virtual void ReportPurchase(const PurchaseReport& report) = 0;
};

// The process's attribution SDK.
AttributionSdk& Attribution();
// Installs another SDK (tests); null puts the simulated one back.
void SetAttribution(AttributionSdk* sdk);

}  // namespace sdk
