// SimulatedAttribution: counts the purchase reports and writes each to sdk.jsonl as
// attribution.ReportPurchase with the product id. Main thread only.
#pragma once

#include <vector>

#include "sdk/attribution/attribution_sdk.h"

namespace sdk {

class SimulatedAttribution final : public AttributionSdk {
 public:
  static SimulatedAttribution& Get();

  void ReportPurchase(const PurchaseReport& report) override;
  const std::vector<PurchaseReport>& reports() const { return reports_; }
  void Reset() { reports_.clear(); }

 private:
  std::vector<PurchaseReport> reports_;
};

}  // namespace sdk
