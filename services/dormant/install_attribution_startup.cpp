// The install-attribution start-up component's purchase-report forwarders.
#include "services/dormant/install_attribution_startup.h"

#include "engine/core/process_reset.h"
#include "sdk/attribution/attribution_sdk.h"

namespace woodyard {
namespace {

// The static reference does not belong to one scene, so it is dropped whenever the process state
// is reset. The constant exists only to run the registration during static initialisation, before
// any component wakes.
[[maybe_unused]] const int kReset = engine::ProcessReset::Register(
    "InstallAttributionStartup", [] { InstallAttributionStartup::instance.reset(); });

}  // namespace

void InstallAttributionStartup::ReportGooglePurchase(const std::string& productId,
                                                     const std::string& price,
                                                     const std::string& currency,
                                                     const std::string& purchaseToken) {
  // The fields are filled by position and are all strings, so two swapped ones would still
  // compile. The store tag comes first and the proof of purchase last: a token here, a receipt for
  // Apple.
  sdk::Attribution().ReportPurchase({"google", productId, price, currency, purchaseToken});
}

void InstallAttributionStartup::ReportApplePurchase(const std::string& productId,
                                                    const std::string& price,
                                                    const std::string& currency,
                                                    const std::string& receipt) {
  sdk::Attribution().ReportPurchase({"apple", productId, price, currency, receipt});
}

}  // namespace woodyard
