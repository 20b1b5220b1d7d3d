// RateUsPopup: the count, the panel and the answer routine.
#include "services/app/rate_us_popup.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "services/ads/ad_controller.h"
#include "services/ads/tova_remote_config.h"
#include "services/analytics/tova_analysis_manager.h"
#include "services/app/inapp_review_manager.h"

namespace woodyard {
namespace {

bool ActiveInScene(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeInHierarchy();
}
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

bool RateUsPopup::IsRated() {
  return engine::Preferences::GetInt(kIsRatedKey, 0) != 0;
}
void RateUsPopup::SetIsRated(bool value) {
  engine::Preferences::SetInt(kIsRatedKey, value ? 1 : 0);
}
bool RateUsPopup::IsFirstTimeRateUsDisplayed() {
  return engine::Preferences::GetInt(kFirstTimeKey, 0) != 0;
}
void RateUsPopup::SetIsFirstTimeRateUsDisplayed(bool value) {
  engine::Preferences::SetInt(kFirstTimeKey, value ? 1 : 0);
}

void RateUsPopup::Awake() {
  rated_ = IsRated();
  if (rated_) engine::Destroy(&gameObject());
}

void RateUsPopup::Update() {
  // The flags are read from the store only when they can change the outcome: no store read
  // while counting.
  if (rated_ || ActiveInScene(rateUsBG) || ActiveInScene(thankYouPanel)) return;
  timerCount += engine::Time::deltaTime();
  if (timerCount >= 60 && !IsFirstTimeRateUsDisplayed()) {
    SetIsFirstTimeRateUsDisplayed(true);
    ShowPanel();
  } else if (timerCount >= static_cast<float>(TovaRemoteConfig::Rate_us_popup)) {
    ShowPanel();
  }
}

void RateUsPopup::ShowPanel() {
  timerCount = 0;
  answering_ = false;
  for (const auto& star : stars) SetActive(star, false);
  SetActive(thankYouPanel, false);
  SetActive(rateUsBG, true);
  SetActive(rateUsPanel, true);
}

void RateUsPopup::StarClick(int index) {
  for (size_t i = 0; i < stars.size(); ++i) SetActive(stars[i], static_cast<int>(i) <= index);
  if (answering_) return;  // this showing has its answer
  answering_ = true;
  StartRoutine(Answer(index));
}

engine::Routine RateUsPopup::Answer(int index) {
  if (index >= 3) {
    if (TovaAnalysisManager::instance_)
      TovaAnalysisManager::CustomEvent("Rate_US_" + std::to_string(index + 1) + "_Star");
    SetIsRated(true);
    rated_ = true;
    if (AdController* controller = AdController::instance.get()) {
      if (InappReviewManager* review = controller->iapInstance.get()) review->StartRequireRate();
    }
    co_await engine::WaitSeconds(1.0f);
    engine::Destroy(&gameObject());
    co_return;
  }
  co_await engine::WaitSeconds(0.5f);
  SetActive(rateUsPanel, false);
  SetActive(thankYouPanel, true);
  timerCount = 0;
  if (TovaAnalysisManager::instance_) TovaAnalysisManager::CustomEvent("Rate_US_Less_Then_4");
}

void RateUsPopup::CloseThankYou() {
  SetActive(thankYouPanel, false);
  SetActive(rateUsBG, false);
}

}  // namespace woodyard
