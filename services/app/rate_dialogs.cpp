// The rate dialogs' behaviours.
#include "services/app/rate_dialogs.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/ads/ad_constants.h"
#include "services/ads/ad_controller.h"
#include "services/app/inapp_review_manager.h"

namespace woodyard {
namespace {

void Show(const engine::Ref<engine::Text>& text, bool active) {
  if (text) text->gameObject().SetActive(active);
}

}  // namespace

void NativeAndroidRateDialogListener::Start() {
  engine::Time::SetTimeScale(0);
  if (rateButton) rateButton->interactable = false;
  if (title) title->text = std::string("Enjoying ") + kProductName;
}

void NativeAndroidRateDialogListener::starsClicked(engine::Ref<engine::GameObject> starIndex) {
  if (!starIndex) return;
  const std::string& name = starIndex->name;
  int value = 0;
  auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
  if (ec != std::errc() || ptr != name.data() + name.size() || value < 0) {
    engine::LogError("Rate dialog: star object '" + name + "' is not named by its index");
    return;
  }
  index = value;
  for (size_t i = 0; i < stars.size(); ++i) {
    if (stars[i]) stars[i]->sprite = static_cast<int>(i) <= index ? activeStar : passiveStar;
  }
  if (rateButton) rateButton->interactable = true;
  if (index > 2 && finalPanel) finalPanel->SetActive(true);
}

void NativeAndroidRateDialogListener::rateInStoreClicked() {
  if (index > 2) {
    // The review flow sets IsAdWasShowing itself, once it really covers the screen.
    if (AdController* controller = AdController::instance.get()) {
      if (InappReviewManager* review = controller->iapInstance.get()) review->StartRequireRate();
    }
    AdConstants::userHasRatedApp();
  }
  laterBtnClicked();
}

void NativeAndroidRateDialogListener::laterBtnClicked() {
  engine::Time::SetTimeScale(1);
  engine::Destroy(&gameObject());
}

void IOSRateMenuSupportManager::Start() {
  engine::Time::SetTimeScale(0);
  Show(txt_Loading, true);
  Show(txt_Ok, false);
}

void IOSRateMenuSupportManager::Update() {
  engine::Time::SetTimeScale(0);
  if (timer >= 0) {
    timer -= 1.2f * engine::Time::unscaledDeltaTime();
    if (timer < 0) {
      Show(txt_Loading, false);
      Show(txt_Ok, true);
    }
  }
}

void IOSRateMenuSupportManager::okButtonCLicked() {
  engine::Time::SetTimeScale(1);
  engine::Destroy(&gameObject());
}

}  // namespace woodyard
