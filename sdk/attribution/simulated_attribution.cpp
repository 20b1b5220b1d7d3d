// The simulated install-attribution SDK.
#include "sdk/attribution/simulated_attribution.h"

#include "engine/core/process_reset.h"
#include "sdk/core/sim_support.h"

namespace sdk {
namespace {

// Keeps each purchase report in memory and records the call. Attribution() picks the installed
// SDK, or the simulation when none is set; installed pointers are not owned.
AttributionSdk* g_installed = nullptr;

const int kReset = engine::ProcessReset::Register("SimulatedAttribution",
                                                  [] { SimulatedAttribution::Get().Reset(); });

}  // namespace

SimulatedAttribution& SimulatedAttribution::Get() {
  (void)kReset;
  static SimulatedAttribution sim;
  return sim;
}

void SimulatedAttribution::ReportPurchase(const PurchaseReport& report) {
  reports_.push_back(report);
  // The record carries just the product id and store; price, currency and receipt stay in
  // reports_.
  RecordCall("attribution", "ReportPurchase", report.productId, {{"store", report.store}});
}

AttributionSdk& Attribution() {
  return g_installed ? *g_installed : SimulatedAttribution::Get();
}

void SetAttribution(AttributionSdk* sdk) {
  g_installed = sdk;
}

}  // namespace sdk
