// The simulated store review flow.
#include "sdk/review/simulated_review.h"

#include "engine/core/process_reset.h"
#include "sdk/core/sim_support.h"

namespace sdk {
namespace {

// Runs the review flow as two polled operations. Managers hold no state and pass both calls to the
// one SimulatedReview, so tokens, counters and pending failures are shared between them. A request
// hands out a token, a launch checks it, and each returns an operation that a posted callback
// fills in later.
const int kReset =
    engine::ProcessReset::Register("SimulatedReview", [] { SimulatedReview::Get().Reset(); });

// Serves both directions, code to name and name to code; a new error code needs a row here or its
// name comes out as "?".
constexpr struct {
  ReviewErrorCode code;
  const char* name;
} kNames[] = {
    {ReviewErrorCode::NoError, "NoError"},
    {ReviewErrorCode::PlayStoreNotFound, "PlayStoreNotFound"},
    {ReviewErrorCode::ErrorRequestingFlow, "ErrorRequestingFlow"},
    {ReviewErrorCode::ErrorLaunchingFlow, "ErrorLaunchingFlow"},
};

class SimulatedReviewManager final : public ReviewManager {
 public:
  std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow() override {
    return SimulatedReview::Get().Request();
  }
  std::shared_ptr<ReviewOperation<ReviewLaunched>> LaunchReviewFlow(
      const ReviewInfo& info) override {
    return SimulatedReview::Get().Launch(info);
  }
};

}  // namespace

const char* ReviewErrorName(ReviewErrorCode code) {
  for (const auto& n : kNames) {
    if (n.code == code) return n.name;
  }
  return "?";
}

std::unique_ptr<ReviewManager> CreateReviewManager() {
  return std::make_unique<SimulatedReviewManager>();
}

SimulatedReview& SimulatedReview::Get() {
  (void)kReset;
  static SimulatedReview sim;
  return sim;
}

bool SimulatedReview::ParseErrorCode(std::string_view name, ReviewErrorCode& out) {
  for (const auto& n : kNames) {
    if (name == n.name) return out = n.code, true;
  }
  return false;
}

void SimulatedReview::Reset() {
  *this = SimulatedReview();
}

std::shared_ptr<ReviewOperation<ReviewInfo>> SimulatedReview::Request() {
  ++requests_;
  RecordCall("review", "RequestReviewFlow");
  auto op = std::make_shared<ReviewOperation<ReviewInfo>>();
  const ReviewErrorCode error = failRequest_;
  // The failure is used up by this request, so the next one succeeds unless it is set again.
  failRequest_ = ReviewErrorCode::NoError;
  // A failing request uses up a number too, but its token never reaches the caller because result
  // stays empty.
  const int token = nextToken_++;
  // The callback shares ownership of the operation, so a caller may drop its pointer before the
  // end.
  PostAfterFrames(latencyFrames_, [op, error, token] {
    op->error = error;
    if (error == ReviewErrorCode::NoError) op->result = ReviewInfo{token};
    op->isDone = true;
  });
  return op;
}

std::shared_ptr<ReviewOperation<ReviewLaunched>> SimulatedReview::Launch(const ReviewInfo& info) {
  ++launches_;
  RecordCall("review", "LaunchReviewFlow", info.token);
  auto op = std::make_shared<ReviewOperation<ReviewLaunched>>();
  // The token check below overrides this choice. After one request nextToken_ is 2, so token 1 may
  // launch, while 0 (a default ReviewInfo) and 2 give ErrorLaunchingFlow. A launch does not use up
  // its token.
  ReviewErrorCode error = failLaunch_;
  failLaunch_ = ReviewErrorCode::NoError;
  // Information from no request cannot launch a flow.
  if (info.token <= 0 || info.token >= nextToken_) error = ReviewErrorCode::ErrorLaunchingFlow;
  PostAfterFrames(latencyFrames_, [op, error] {
    op->error = error;
    if (error == ReviewErrorCode::NoError) op->result = ReviewLaunched{};
    op->isDone = true;
  });
  return op;
}

}  // namespace sdk
