// RateUsPopup: the in-game five-star rating popup. After a minute of play (then every
// TovaRemoteConfig::Rate_us_popup seconds of game time) the backdrop and the star panel come up.
// Four or five stars send "Rate_US_4_Star" / "Rate_US_5_Star", save "RateUsPopup_IsRated" and hand
// over to the store's review flow, then remove the popup; fewer stars show the thank-you panel and
// send "Rate_US_Less_Then_4". Each showing takes one answer: stars pressed while the answer runs
// are shown but change nothing else.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
}

namespace woodyard {

class RateUsPopup : public engine::Component {
 public:
  static constexpr const char* kIsRatedKey = "RateUsPopup_IsRated";
  static constexpr const char* kFirstTimeKey = "IsFirstTimeRateUsDisplayed";

  engine::Ref<engine::GameObject> rateUsBG;
  engine::Ref<engine::GameObject> rateUsPanel;
  engine::Ref<engine::GameObject> thankYouPanel;
  std::vector<engine::Ref<engine::GameObject>> stars;
  float timerCount = 0;

  static bool IsRated();
  static void SetIsRated(bool value);
  static bool IsFirstTimeRateUsDisplayed();
  static void SetIsFirstTimeRateUsDisplayed(bool value);

  void StarClick(int index);
  // The thank-you panel's close button: hides it and the backdrop; the count goes on.
  void CloseThankYou();
  bool isAnswering() const { return answering_; }

  void Awake() override;
  void Update() override;

 private:
  void ShowPanel();
  engine::Routine Answer(int index);
  bool answering_ = false;
  bool rated_ = false;  // "RateUsPopup_IsRated" as read at creation, or set by this popup
};

}  // namespace woodyard
