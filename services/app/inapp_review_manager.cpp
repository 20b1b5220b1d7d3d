// InappReviewManager: the review routine, frame by frame.
#include "services/app/inapp_review_manager.h"

#include <memory>

#include "engine/core/log.h"
#include "sdk/review/review_sdk.h"
#include "services/ads/ad_constants.h"

namespace woodyard {

bool InappReviewManager::StartRequireRate() {
  if (isRunning()) {
    engine::Log("Rate Us flow already running; the new request is ignored");
    return false;
  }
  routine_ = StartRoutine(requireRate());
  return true;
}

engine::Routine InappReviewManager::requireRate() {
  co_await engine::WaitRealSeconds(0.1f);
  std::unique_ptr<sdk::ReviewManager> service = sdk::CreateReviewManager();
  auto request = service->RequestReviewFlow();
  // Named first: see WaitUntil on lambdas that own captures.
  auto requested = [request] { return request->isDone; };
  co_await engine::WaitUntil(requested);
  if (request->error != sdk::ReviewErrorCode::NoError || !request->result) {
    engine::Log(AdConstants::Colorize(sdk::ReviewErrorName(request->error), "orange", false));
    co_return;
  }
  const bool wasShowing = AdConstants::IsAdWasShowing;
  AdConstants::IsAdWasShowing = true;
  auto launch = service->LaunchReviewFlow(*request->result);
  auto launched = [launch] { return launch->isDone; };
  co_await engine::WaitUntil(launched);
  if (launch->error != sdk::ReviewErrorCode::NoError) {
    AdConstants::IsAdWasShowing = wasShowing;
    engine::Log(AdConstants::Colorize(sdk::ReviewErrorName(launch->error), "orange", false));
    co_return;
  }
  engine::Log(AdConstants::Colorize("Rate Us operation successfull", "green", false));
}

}  // namespace woodyard
