// Scenario commands that drive and check the SDK stand-ins:
//   remote-set KEY VALUE                     a value the remote configuration serves (JSON or a
//   word) sdk remoteconfig outcome OUTCOME         success, failure-error, failure-throttled, ...,
//   throws sdk analytics dependency STATUS          available, unavailable-missing, ... sdk
//   mediation fail-loads FORMAT N [CODE] the next N loads of interstitial|rewarded fail sdk
//   mediation fill FORMAT true|false     loads fill or fail with NO_FILL sdk mediation fail-display
//   FORMAT [CODE] the next show fails to display sdk mediation withhold EVENT             hold
//   events of that kind (loaded, hidden, reward, ...) sdk mediation deliver EVENT release the held
//   ones sdk mediation close | skip               close the shown ad early (a rewarded one grants
//   nothing) sdk mediation finish                     close it watched to the end sdk mediation
//   auto-close true|false      headless ads close themselves once watched sdk mediation thread
//   main|foreign        where callbacks arrive expect-sdk CALL [CALL...]                sdk.jsonl
//   holds these calls, in this order expect-no-sdk CALL                       sdk.jsonl holds no
//   such call
// A CALL is "sdk.Call" or "sdk.Call(arg)", e.g. mediation.ShowInterstitial(Intr_lvl_cmplt).
#pragma once

#include <string>
#include <vector>

namespace sdk {

void RegisterSdkScenarioCommands();
// Every call recorded in this process as "sdk.Call(arg)", oldest first.
std::vector<std::string> RecordedCalls();
// True when `pattern` ("sdk.Call" or "sdk.Call(arg)") matches `call`.
bool CallMatches(const std::string& call, const std::string& pattern);

}  // namespace sdk
