// SimulatedReview: the store's review flow without a store. A request or launch ends after
// `latencyFrames` frames on the main thread; the next request or launch can be made to fail with
// an error code. Calls go to sdk.jsonl as review.RequestReviewFlow / review.LaunchReviewFlow.
// Main thread only.
#pragma once

#include <string_view>

#include "sdk/review/review_sdk.h"

namespace sdk {

class SimulatedReview {
 public:
  static SimulatedReview& Get();

  void FailNextRequest(ReviewErrorCode code) { failRequest_ = code; }
  void FailNextLaunch(ReviewErrorCode code) { failLaunch_ = code; }
  void SetLatencyFrames(int frames) { latencyFrames_ = frames < 0 ? 0 : frames; }
  int latencyFrames() const { return latencyFrames_; }
  int requests() const { return requests_; }
  int launches() const { return launches_; }
  static bool ParseErrorCode(std::string_view name, ReviewErrorCode& out);
  void Reset();

  // Used by the managers CreateReviewManager makes.
  std::shared_ptr<ReviewOperation<ReviewInfo>> Request();
  std::shared_ptr<ReviewOperation<ReviewLaunched>> Launch(const ReviewInfo& info);

 private:
  ReviewErrorCode failRequest_ = ReviewErrorCode::NoError;
  ReviewErrorCode failLaunch_ = ReviewErrorCode::NoError;
  int latencyFrames_ = 2;
  int requests_ = 0;
  int launches_ = 0;
  int nextToken_ = 1;
};

}  // namespace sdk
