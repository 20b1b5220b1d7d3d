// The store's in-app review flow: a review manager requests the flow (giving review information
// or an error), then launches it with that information (success or an error). Both operations
// end some frames later on the main thread; callers poll `isDone` once per frame. Whether the
// player rated is never reported.
#pragma once

#include <memory>
#include <optional>

namespace sdk {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };
const char* ReviewErrorName(ReviewErrorCode code);

struct ReviewInfo {
  int token = 0;  // names the flow this information may launch
};

// An asynchronous operation; main thread only.
template <class Result>
struct ReviewOperation {
  bool isDone = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  std::optional<Result> result;
};
struct ReviewLaunched {};

class ReviewManager {
 public:
  virtual ~ReviewManager() = default;
  virtual std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation<ReviewLaunched>> LaunchReviewFlow(
      const ReviewInfo& info) = 0;
};

// A new review manager over the process's store (the simulation).
std::unique_ptr<ReviewManager> CreateReviewManager();

}  // namespace sdk
