// Registration of the front-end components.
#include "services/frontend/frontend_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/enum_registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "services/frontend/direct_start_services.h"
#include "services/frontend/in_app_loading_menu.h"
#include "services/frontend/load_scene_manager.h"
#include "services/frontend/scene_loader.h"
#include "services/frontend/ui_menu.h"

namespace woodyard {

// Ties each component and its members to the names the registry knows them by. Those names are
// plain strings, separate from the C++ identifiers: renaming a member in code leaves its string as
// it was, and changing a string breaks whatever looks the member up by it.
void RegisterFrontendComponents() {
  auto& registry = engine::ComponentRegistry::Get();
  // isLoading is computed from the load operation on each read, so it is registered as derived and
  // has no stored value to set.
  registry.Register<LoadSceneManager>("LoadSceneManager")
      .Field("delay", &LoadSceneManager::delay)
      .Field("sceneName", &LoadSceneManager::sceneName)
      .Derived("isLoading", &LoadSceneManager::isLoading)
      .Method("LoadScene", &LoadSceneManager::LoadScene);

  using Name = SceneLoader::SceneName;
  // Registered ahead of SceneLoader, whose sceneName field has this type. A new enumerator needs
  // an entry here and a case in SceneLoader::NameOf, which otherwise returns an empty scene name.
  engine::RegisterEnum<Name>("SceneName",
                             {{"Menu", Name::Menu}, {"GamePlayEnv1", Name::GamePlayEnv1}});
  // The fields are the loader's settings. The derived entries are its running state, read through
  // lambdas that return copies because they are plain members without getters; the load routine,
  // Update and ActivateScene write them.
  registry.Register<SceneLoader>("SceneLoader")
      .Field("m_Text", &SceneLoader::m_Text)
      .Field("loadingSlider", &SceneLoader::loadingSlider)
      .Field("Duration", &SceneLoader::Duration)
      .Field("isGamePlay", &SceneLoader::isGamePlay)
      .Field("sceneName", &SceneLoader::sceneName)
      .Derived("current", [](const SceneLoader& l) { return l.current; })
      .Derived("total", [](const SceneLoader& l) { return l.total; })
      .Derived("startLoading", [](const SceneLoader& l) { return l.startLoading; })
      .Derived("loadingStartTime", [](const SceneLoader& l) { return l.loadingStartTime; })
      .Derived("isLoading", [](const SceneLoader& l) { return l.isLoading; })
      .Method("ActivateScene", &SceneLoader::ActivateScene);

  // The panel references may stay empty, since UIMenu skips a panel that is not there.
  // ShowAvatarPanel is not registered because only the menu's start step calls it.
  registry.Register<UIMenu>("UIMenu")
      .Field("LoadingPanel", &UIMenu::LoadingPanel)
      .Field("LoadingPanelMrec", &UIMenu::LoadingPanelMrec)
      .Field("AvatarPanel", &UIMenu::AvatarPanel)
      .Field("ProfilePanel", &UIMenu::ProfilePanel)
      .Field("FlagPanel", &UIMenu::FlagPanel)
      .Field("StartPanel", &UIMenu::StartPanel)
      .Field("Chapter_SelectionPanel", &UIMenu::Chapter_SelectionPanel)
      .Field("Weather_SelectionPanel", &UIMenu::Weather_SelectionPanel)
      .Derived("isOverlayRunning", &UIMenu::isOverlayRunning)
      .Method("ShowProfilePanel", &UIMenu::ShowProfilePanel)
      .Method("ShowFlagPanel", &UIMenu::ShowFlagPanel)
      .Method("ShowPlayPanel", &UIMenu::ShowPlayPanel)
      .Method("ShowChapterSelectionPanel", &UIMenu::ShowChapterSelectionPanel)
      .Method("ShowWeatherSelectionPanel", &UIMenu::ShowWeatherSelectionPanel)
      .Method("PlayButtonClicked", &UIMenu::PlayButtonClicked);

  registry.Register<InAppLoadingMenu>("InAppLoadingMenu")
      .Method("destroyMe", &InAppLoadingMenu::destroyMe);

  registry.Register<DirectStartServices>("DirectStartServices")
      .Field("servicesTemplate", &DirectStartServices::servicesTemplate);
}

}  // namespace woodyard
