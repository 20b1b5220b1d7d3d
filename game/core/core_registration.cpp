// Registration of the scene-level services, the currency and the panel framework, under their
// class and field names.
#include "game/core/core_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/enum_registry.h"
#include "engine/render/light.h"
#include "game/core/game_manager.h"
#include "game/core/haptic_feedback_manager.h"
#include "game/core/on_disable_event.h"
#include "game/core/scene_index_saver.h"
#include "game/core/settings_panel.h"
#include "game/core/sound_manager.h"
#include "game/production/resource_database.h"
#include "game/progression/cash_bar.h"
#include "game/progression/currency_manager.h"
#include "game/ui/bg_randomizer.h"
#include "game/ui/list_layout.h"
#include "game/ui/open_panel_button.h"
#include "game/ui/panel_manager.h"
#include "game/ui/select_options.h"
#include "game/ui/ui_panel.h"
#include "game/ui/world_anchor.h"

namespace woodyard {
namespace {

// Much of what these services offer is static, so many lambdas here ignore the instance they
// receive and call the class function. Calling such a method on one component therefore acts on
// the state the whole process shares.
void RegisterSceneServices(engine::ComponentRegistry& registry) {
  // The names stand for the values that index VirtualCamFOV's table. That lookup clamps the
  // setting to 0..2, so a fourth height would need a wider clamp and a longer table as well as a
  // name here.
  engine::RegisterEnum<CameraFOV>(
      "CameraFOV", {{"High", CameraFOV::High}, {"Med", CameraFOV::Med}, {"Low", CameraFOV::Low}});

  // saveKeyPrefix belongs to the instance and is what GameManager::SaveKeyPrefix hands out, so
  // changing it changes the keys that saves are found under. The banner flag is static and gets
  // only a getter: it reports whether the banner request was already made in this process, and
  // Start is what sets it.
  registry.Register<GameManager>("GameManager")
      .Field("saveKeyPrefix", &GameManager::saveKeyPrefix)
      .Field("resourceDatabase", &GameManager::resourceDatabase)
      .Derived("collapsableBannerShownThisSession",
               [](const GameManager&) { return GameManager::collapsableBannerShownThisSession; });

  // The two Fields belong to the component, while the three methods go through static functions;
  // the lambdas adapt those to the instance-first form used for methods here.
  registry.Register<SoundManager>("SoundManager")
      .Field("sfxAudioSource", &SoundManager::sfxAudioSource)
      .Field("buttonSound", &SoundManager::buttonSound)
      .Method("PlayButtonSound", [](SoundManager&) { SoundManager::PlayButtonSound(); })
      .Method("SetSfx", [](SoundManager&, bool enable) { SoundManager::SetSfx(enable); })
      .Method("SetMusic", [](SoundManager&, bool enable) { SoundManager::SetMusic(enable); });

  // No Fields, because there is nothing to configure per component. VibrateForTime is the one
  // entry with an argument, an int passed on unchanged.
  registry.Register<HapticFeedbackManager>("HapticFeedbackManager")
      .Method("TapPopVibrate",
              [](HapticFeedbackManager&) { HapticFeedbackManager::TapPopVibrate(); })
      .Method("TapPeekVibrate",
              [](HapticFeedbackManager&) { HapticFeedbackManager::TapPeekVibrate(); })
      .Method("TapNopeVibrate",
              [](HapticFeedbackManager&) { HapticFeedbackManager::TapNopeVibrate(); })
      .Method("VibrateForTime",
              [](HapticFeedbackManager&, int time) { HapticFeedbackManager::VibrateForTime(time); })
      .Method("CancelVibrate",
              [](HapticFeedbackManager&) { HapticFeedbackManager::CancelVibrate(); });

  // saveOnStart is set per component, but saving and loading the index are static calls, so they
  // do the same from whichever SceneIndexSaver they are invoked on.
  registry.Register<SceneIndexSaver>("SceneIndexSaver")
      .Field("saveOnStart", &SceneIndexSaver::saveOnStart)
      .Method("SaveCurrentSceneIndex",
              [](SceneIndexSaver&) { SceneIndexSaver::SaveCurrentSceneIndex(); })
      .Method("LoadSavedScene", [](SceneIndexSaver&) { SceneIndexSaver::LoadSavedScene(); });

  registry.Register<OnDisableEvent>("OnDisableEvent")
      .Field("onDisableEvent", &OnDisableEvent::onDisableEvent);
}

void RegisterCurrency(engine::ComponentRegistry& registry) {
  // The balance is static and so is reached through Cash, not listed as a Field; the Fields hold
  // the starting amount and the settings of the cash animation and save timer. AnimateCash is
  // exposed without arguments, and the lambda supplies the null pointer the function takes.
  registry.Register<CurrencyManager>("CurrencyManager")
      .Field("cashAmountOnGameStart", &CurrencyManager::cashAmountOnGameStart)
      .Field("cashPrefab", &CurrencyManager::cashPrefab)
      .Field("starsParent", &CurrencyManager::starsParent)
      .Field("cashTargetTransform", &CurrencyManager::cashTargetTransform)
      .Field("cashCount", &CurrencyManager::cashCount)
      .Field("spawnRadius", &CurrencyManager::spawnRadius)
      .Field("animDuration", &CurrencyManager::animDuration)
      .Field("saveCashTimer", &CurrencyManager::saveCashTimer)
      // Writable so that scenarios can stand in for gameplay: a write goes through the setter,
      // raising the change event and scheduling the save.
      .Property(
          "Cash", [](const CurrencyManager&) { return CurrencyManager::Cash(); },
          [](CurrencyManager&, int value) { CurrencyManager::SetCash(value); })
      .Method("AnimateCash", [](CurrencyManager&) { CurrencyManager::AnimateCash(nullptr); });

  registry.Register<CashBar>("CashBar")
      .Field("cashText", &CashBar::cashText)
      .Method("UpdateText", &CashBar::UpdateText);
}

// UiPanel has to come first, since SettingsPanel names it as its base. New panel types derived
// from it belong below it.
void RegisterPanels(engine::ComponentRegistry& registry) {
  // Two entries differ only in the case of their first letter: isOpen is the stored member, while
  // IsOpen is the result of calling the method. Keep both spellings exact, because a lookup by
  // name tells them apart by that letter alone.
  registry.Register<UiPanel>("UiPanel")
      .Field("panelUi", &UiPanel::panelUi)
      .Field("isOpen", &UiPanel::isOpen)
      .Field("onOpen", &UiPanel::onOpen)
      .Field("onClose", &UiPanel::onClose)
      .Field("openSound", &UiPanel::openSound)
      .Derived("IsOpen", [](const UiPanel& p) { return p.IsOpen(); })
      .Method("OpenPanel", [](UiPanel& p) { p.OpenPanel(); })
      .Method("ClosePanel", [](UiPanel& p) { p.ClosePanel(); });

  // Base links the entries of UiPanel to this type, so panelUi, the open and close events and the
  // rest are not repeated here. The button methods are bound by member pointer, so their
  // parameters follow the declarations in SettingsPanel and a changed signature changes what a
  // caller has to pass.
  registry.Register<SettingsPanel>("SettingsPanel")
      .Base<UiPanel>()
      .Field("privacyPolicyLink", &SettingsPanel::privacyPolicyLink)
      .Field("sfxOnButton", &SettingsPanel::sfxOnButton)
      .Field("sfxOffButton", &SettingsPanel::sfxOffButton)
      .Field("musicOnButton", &SettingsPanel::musicOnButton)
      .Field("musicOffButton", &SettingsPanel::musicOffButton)
      .Field("vibrationOnButton", &SettingsPanel::vibrationOnButton)
      .Field("vibrationOffButton", &SettingsPanel::vibrationOffButton)
      .Field("shadowsOnButton", &SettingsPanel::shadowsOnButton)
      .Field("shadowsOffButton", &SettingsPanel::shadowsOffButton)
      .Field("fps30Button", &SettingsPanel::fps30Button)
      .Field("fps60Button", &SettingsPanel::fps60Button)
      .Field("cameraHighButton", &SettingsPanel::cameraHighButton)
      .Field("cameraMedButton", &SettingsPanel::cameraMedButton)
      .Field("cameraLowButton", &SettingsPanel::cameraLowButton)
      .Field("directionalLight", &SettingsPanel::directionalLight)
      .Method("SfxButton", &SettingsPanel::SfxButton)
      .Method("MusicButton", &SettingsPanel::MusicButton)
      .Method("VibrationButton", &SettingsPanel::VibrationButton)
      .Method("ShadowsButton", &SettingsPanel::ShadowsButton)
      .Method("FpsButton", &SettingsPanel::FpsButton)
      .Method("CameraHeightButton", &SettingsPanel::CameraHeightButton)
      .Method("PrivacyPolicyButton", &SettingsPanel::PrivacyPolicyButton)
      .Method("UpdateUI", &SettingsPanel::UpdateUI);

  // The queue itself is not exposed, only its length, cast from the container's size type to int.
  // AddPanel receives a reference and passes on the raw pointer from get(), which is null when the
  // reference is empty.
  registry.Register<PanelManager>("PanelManager")
      .Field("moneyTreeRewardPanel", &PanelManager::moneyTreeRewardPanel)
      .Derived("QueuedPanelCount",
               [](const PanelManager& m) { return static_cast<int>(m.uiPanels.size()); })
      .Derived("IsRunning", [](const PanelManager& m) { return m.IsRunning(); })
      .Method("AddPanel",
              [](PanelManager& m, engine::Ref<UiPanel> panel) { m.AddPanel(panel.get()); })
      .Method("OpenTreeRewardPanel", &PanelManager::OpenTreeRewardPanel);

  // target and worldOffset are the inputs; isShown and isOnScreen are registered as Derived
  // because they are results to be read, not settings.
  registry.Register<WorldAnchor>("WorldAnchor")
      .Field("target", &WorldAnchor::target)
      .Field("worldOffset", &WorldAnchor::worldOffset)
      .Derived("isShown", &WorldAnchor::isShown)
      .Derived("isOnScreen", &WorldAnchor::isOnScreen);

  registry.Register<ListLayout>("ListLayout")
      .Field("paddingTop", &ListLayout::paddingTop)
      .Field("spacing", &ListLayout::spacing);

  registry.Register<OpenPanelButton>("OpenPanelButton")
      .Field("panel", &OpenPanelButton::panel)
      .Field("analyticEvent", &OpenPanelButton::analyticEvent)
      .Method("OnClick", &OpenPanelButton::OnClick);

  // lastIndex is registered as a Field next to the settings, so it is exposed in the same way as
  // the durations and not as a Derived result.
  registry.Register<BGRandomizer>("BGRandomizer")
      .Field("backgrounds", &BGRandomizer::backgrounds)
      .Field("displayDuration", &BGRandomizer::displayDuration)
      .Field("fadeDuration", &BGRandomizer::fadeDuration)
      .Field("bgImage", &BGRandomizer::bgImage)
      .Field("lastIndex", &BGRandomizer::lastIndex);

  registry.Register<SelectOptions>("SelectOptions")
      .Field("options", &SelectOptions::options)
      .Field("ButtonToEnable", &SelectOptions::ButtonToEnable)
      .Method("Select", &SelectOptions::Select);
}

}  // namespace

// The three groups fill the one shared registry. Inside this function their order is free as far
// as base types go, since the only Base link, from SettingsPanel to UiPanel, lies within
// RegisterPanels.
void RegisterCoreComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
  RegisterSceneServices(registry);
  RegisterCurrency(registry);
  RegisterPanels(registry);
}

}  // namespace woodyard
