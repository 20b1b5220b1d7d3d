// UIMenu: the menu scene's panel chain. Its start step sends the "MainMenu" event and shows the
// avatar panel; each chain button then moves to the next panel behind the loading overlay, a 5 s
// real-time pause that may carry the "Mrec_loading" medium rectangle, with interstitials, MRECs
// and the collapsible banner placed between the panels:
//
//   avatar -> profile -> flag -> start -> chapter selection -> weather selection -> play
//
// The play button shows LoadingPanel, whose gameplay SceneLoader loads the first region, and
// writes "FirstTime" = 1, so the region's GameManager takes the banner path of a player who came
// through the menu.
//
// One overlay at a time: a chain call while an overlay runs is ignored (a double tap would
// otherwise run two completions, the second one switching panels the first already left). The
// overlay's pending completion dies with the menu.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace woodyard {

class UIMenu : public engine::Component {
 public:
  static constexpr float kOverlaySeconds = 5.0f;  // real time
  static constexpr const char* kMainMenuEvent = "MainMenu";
  static constexpr const char* kLoadingMrec = "Mrec_loading";
  static constexpr const char* kProfileMrec = "Mrec_player_profile";
  static constexpr const char* kFlagMrec = "Mrec_flag";
  static constexpr const char* kProfileInterstitial = "Inter_player_profile";
  static constexpr const char* kStartInterstitial = "Inter_Start_pnlclos";
  static constexpr const char* kPlayInterstitial = "Inter_play_button";

  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::GameObject> LoadingPanelMrec;
  engine::Ref<engine::GameObject> AvatarPanel;
  engine::Ref<engine::GameObject> ProfilePanel;
  engine::Ref<engine::GameObject> FlagPanel;
  engine::Ref<engine::GameObject> StartPanel;
  engine::Ref<engine::GameObject> Chapter_SelectionPanel;
  engine::Ref<engine::GameObject> Weather_SelectionPanel;

  void ShowProfilePanel();
  void ShowFlagPanel();
  void ShowPlayPanel();
  void ShowChapterSelectionPanel();
  void ShowWeatherSelectionPanel();
  void PlayButtonClicked();

  bool isOverlayRunning() const { return overlay_.IsActive(); }

  void Start() override;
  void OnDestroy() override;

 private:
  void ShowAvatarPanel();
  void ShowLoadingWithMrec(std::function<void()> onComplete, bool withMrec);
  // False, with a log line, while an overlay runs.
  bool ChainFree(const char* operation) const;
  static void SetActive(const engine::Ref<engine::GameObject>& panel, bool active);
  static void RequestCollapsibleBanner();

  engine::Tween overlay_;
};

}  // namespace woodyard
