// Registration of the app-service components.
#include "services/app/app_services_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/core/startup_hooks.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/android/android_scenario_commands.h"
#include "services/app/auto_frame_rate_manager.h"
#include "services/app/garbage_memory_manager.h"
#include "services/app/inapp_review_manager.h"
#include "services/app/rate_dialogs.h"
#include "services/app/rate_us_popup.h"
#include "services/native/internet_check.h"
#include "services/native/native_popups.h"
#include "services/native/tova_notification_permission.h"

namespace woodyard {

// Each string is a name in the registry, separate from the C++ identifier beside it. Renaming a
// member in C++ does not change its string, and anything that looks the entry up by name depends
// on that string, unusual spellings such as "okButtonCLicked" included.
void RegisterAppServiceComponents() {
  auto& registry = engine::ComponentRegistry::Get();
  registry.Register<NativePopups>("NativePopups")
      .Method("OnAlertOk", &NativePopups::OnAlertOk)
      .Method("OnConfirmResult", &NativePopups::OnConfirmResult)
      .Method("OnPromptResult", &NativePopups::OnPromptResult);
  registry.Register<InternetCheck>("InternetCheck")
      .Derived("isWaitingForAlert", &InternetCheck::isWaitingForAlert)
      .Method("CheckConnection", &InternetCheck::CheckConnection)
      .Method("Retry_Btn_Clicked", &InternetCheck::Retry_Btn_Clicked);
  // Registered by type name alone, with no field or method exposed.
  registry.Register<Tova_NotificationPermission>("Tova_NotificationPermission");

  registry.Register<InappReviewManager>("InappReviewManager")
      .Derived("isRunning", &InappReviewManager::isRunning)
      .Method("showRateMenu", &InappReviewManager::showRateMenu);
  registry.Register<RateUsPopup>("RateUsPopup")
      .Field("rateUsBG", &RateUsPopup::rateUsBG)
      .Field("rateUsPanel", &RateUsPopup::rateUsPanel)
      .Field("thankYouPanel", &RateUsPopup::thankYouPanel)
      .Field("stars", &RateUsPopup::stars)
      .Field("timerCount", &RateUsPopup::timerCount)
      .Method("StarClick", &RateUsPopup::StarClick)
      .Method("CloseThankYou", &RateUsPopup::CloseThankYou);

  // This listener and the iOS one below are registered on every platform; no platform check is
  // made here.
  registry.Register<NativeAndroidRateDialogListener>("NativeAndroidRateDialogListener")
      .Field("passiveStar", &NativeAndroidRateDialogListener::passiveStar)
      .Field("activeStar", &NativeAndroidRateDialogListener::activeStar)
      .Field("title", &NativeAndroidRateDialogListener::title)
      .Field("stars", &NativeAndroidRateDialogListener::stars)
      .Field("finalPanel", &NativeAndroidRateDialogListener::finalPanel)
      .Field("rateButton", &NativeAndroidRateDialogListener::rateButton)
      .Field("exitButton", &NativeAndroidRateDialogListener::exitButton)
      .Field("index", &NativeAndroidRateDialogListener::index)
      .Method("starsClicked", &NativeAndroidRateDialogListener::starsClicked)
      .Method("rateInStoreClicked", &NativeAndroidRateDialogListener::rateInStoreClicked)
      .Method("laterBtnClicked", &NativeAndroidRateDialogListener::laterBtnClicked);
  registry.Register<IOSRateMenuSupportManager>("IOSRateMenuSupportManager")
      .Field("txt_Loading", &IOSRateMenuSupportManager::txt_Loading)
      .Field("txt_Ok", &IOSRateMenuSupportManager::txt_Ok)
      .Field("timer", &IOSRateMenuSupportManager::timer)
      .Method("okButtonCLicked", &IOSRateMenuSupportManager::okButtonCLicked);

  // Exposed because AutoFrameRateManager's Start reads it: a value above 0 replaces the tier
  // choice, and 0 or less leaves the device's memory to decide.
  registry.Register<AutoFrameRateManager>("AutoFrameRateManager")
      .Field("manualTargetFrameRate", &AutoFrameRateManager::manualTargetFrameRate);
  // Both entries use lambdas that take a const reference and return the member's value, so they
  // offer a reading and no way to write back.
  registry.Register<GarbageMemoryManager>("GarbageMemoryManager")
      .Derived("lastFrameMemory", [](const GarbageMemoryManager& m) { return m.lastFrameMemory; })
      .Derived("nextCollectAt", [](const GarbageMemoryManager& m) { return m.nextCollectAt; });

  // The dialog bridge object exists before any scene, as the platform's messages expect.
  static const bool hooked = [] {
    // Runs inside the initialiser of a function-local static, hence once per process however often
    // the registration is called. Without that guard a second call would add a second Bootstrap
    // hook, while the component registrations above are simply repeated.
    engine::StartupHooks::RegisterBeforeFirstScene(
        [](engine::World& world) { NativePopups::Bootstrap(world); });
    // The value carries no meaning; it only gives the static something to be initialised with.
    return true;
  }();
  (void)hooked;
  // Outside the static guard, so it runs on each call of this function.
  sdk::RegisterAndroidScenarioCommands();
}

}  // namespace woodyard
