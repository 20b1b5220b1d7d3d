// The menu's panel chain against the simulated ad SDKs: the start step's event and banner request,
// each step's panels, MRECs and interstitials in order behind the 5 s real-time overlay, the
// remote switches, a double tap, a menu destroyed mid-overlay, and "FirstTime" meeting the
// region's banner choice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/storage/preferences.h"
#include "game/core/game_manager.h"
#include "services/ads/admob_ads.h"
#include "services/frontend/ui_menu.h"
#include "tests/services/services_test_support.h"

namespace woodyard {
namespace {

class UIMenuTest : public test::ServicesTest {
 protected:
  // The services as the splash leaves them: the chain has run and both ads are loaded, with no
  // capping between full-screen ads.
  void StartServices() {
    MakeServices();
    controller->showBannerOnIntialization = false;
    controller->gameObject().AddComponent<AdmobAds>();
    AdmobAds::isBannerCalledFirstTime = true;  // the services' DDOL start
    RunChain();
    for (int i = 0; i < 60 && !Ready(); ++i) Frames(1);
    ASSERT_TRUE(Ready());
    engine::Logger::SetFilter(engine::LogFilter::All);
    TovaRemoteConfig::adDelayTime_sdk = 0;  // after the fetch, which writes it
  }
  engine::GameObject* Panel(const char* name) {
    engine::GameObject* panel = world().CreateObject(name);
    panel->SetActive(false);
    return panel;
  }
  void MakeMenu() {
    menu = world().CreateObject("MainMenu")->AddComponent<UIMenu>();
    menu->LoadingPanel = Panel("LoadingPanel");
    menu->LoadingPanelMrec = Panel("LoadingPanelMrec");
    menu->AvatarPanel = Panel("AvatarPanel");
    menu->ProfilePanel = Panel("ProfilePanel");
    menu->FlagPanel = Panel("FlagPanel");
    menu->StartPanel = Panel("StartPanel");
    menu->Chapter_SelectionPanel = Panel("Chapter_SelectionPanel");
    menu->Weather_SelectionPanel = Panel("Weather_SelectionPanel");
    Frames(1);  // its start step
  }
  bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel->activeSelf(); }
  // Calls made since `from`, as one line each.
  std::vector<std::string> CallsFrom(size_t from) {
    std::vector<std::string> all = Calls();
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
  }
  bool Made(const std::vector<std::string>& calls, const std::string& pattern) {
    for (const std::string& c : calls)
      if (sdk::CallMatches(c, pattern)) return true;
    return false;
  }
  // The overlay's 5 s, on real time: the game is paused meanwhile to show it does not matter.
  void Overlay() {
    engine::Time::SetTimeScale(0);
    Seconds(UIMenu::kOverlaySeconds + 0.05f);
    engine::Time::SetTimeScale(1);
  }

  int LineIndex(const std::string& text) {
    const auto lines = log_.Lines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }

  UIMenu* menu = nullptr;
};

TEST_F(UIMenuTest, TheChainShowsEachPanelWithItsAdsInOrder) {
  StartServices();
  const size_t before = Calls().size();
  engine::Time::SetTimeScale(0.25f);
  MakeMenu();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the menu runs at full speed";
  EXPECT_TRUE(Shown(menu->AvatarPanel));
  EXPECT_TRUE(log_.Contains("Test_RequestAdmobCall")) << "the avatar panel asks for the banner";
  ASSERT_FALSE(analytics().events().empty());
  EXPECT_EQ(analytics().events().back().name, "MainMenu");

  struct Step {
    const char* name;
    std::function<void()> press;
    engine::GameObject* from;
    engine::GameObject* to;
    std::vector<std::string> atOnce;  // SDK calls made at the press, in order
    std::vector<std::string> after;   // and by the end of the overlay
  };
  UIMenu& m = *menu;
  const Step steps[] = {
      {"profile",
       [&m] { m.ShowProfilePanel(); },
       m.AvatarPanel.get(),
       m.ProfilePanel.get(),
       {},
       {"mediation.SetMRecPlacement(Mrec_player_profile)", "mediation.ShowMRec"}},
      {"flag",
       [&m] { m.ShowFlagPanel(); },
       m.ProfilePanel.get(),
       m.FlagPanel.get(),
       {"mediation.HideMRec", "mediation.ShowInterstitial(Inter_player_profile)"},
       {"mediation.SetMRecPlacement(Mrec_flag)", "mediation.ShowMRec"}},
      {"start",
       [&m] { m.ShowPlayPanel(); },
       m.FlagPanel.get(),
       m.StartPanel.get(),
       {"mediation.HideMRec", "mediation.SetMRecPlacement(Mrec_loading)", "mediation.ShowMRec"},
       {"mediation.HideMRec"}},
      {"chapter",
       [&m] { m.ShowChapterSelectionPanel(); },
       m.StartPanel.get(),
       m.Chapter_SelectionPanel.get(),
       {"mediation.ShowInterstitial(Inter_Start_pnlclos)"},
       {}},
      {"weather",
       [&m] { m.ShowWeatherSelectionPanel(); },
       m.Chapter_SelectionPanel.get(),
       m.Weather_SelectionPanel.get(),
       {},
       {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const size_t mark = Calls().size();
    step.press();
    EXPECT_TRUE(Shown(menu->LoadingPanelMrec));
    std::vector<std::string> atOnce = CallsFrom(mark);
    size_t at = 0;
    for (const std::string& want : step.atOnce) {
      while (at < atOnce.size() && !sdk::CallMatches(atOnce[at], want)) ++at;
      EXPECT_LT(at, atOnce.size()) << "at once: " << want;
      ++at;
    }
    if (step.atOnce.empty()) {
      EXPECT_TRUE(atOnce.empty()) << atOnce.size() << " calls at once";
    }
    Seconds(UIMenu::kOverlaySeconds - 0.1f);
    EXPECT_TRUE(step.from->activeSelf()) << "the panel stays until the overlay ends";
    EXPECT_FALSE(step.to->activeSelf());
    Seconds(0.15f);
    EXPECT_FALSE(Shown(menu->LoadingPanelMrec));
    EXPECT_FALSE(step.from->activeSelf());
    EXPECT_TRUE(step.to->activeSelf());
    std::vector<std::string> all = CallsFrom(mark + at);
    at = 0;
    for (const std::string& want : step.after) {
      while (at < all.size() && !sdk::CallMatches(all[at], want)) ++at;
      EXPECT_LT(at, all.size()) << "after: " << want;
      ++at;
    }
    if (mediation().isShowing()) {
      mediation().CloseShownAd(true);
      Settle();
    }
  }
  EXPECT_TRUE(log_.Contains("inter ad 1"));
  EXPECT_LT(LineIndex("inter ad 1"), LineIndex("inter ad 2"));

  const size_t mark = Calls().size();
  EXPECT_FALSE(engine::Preferences::HasKey(GameManager::kFirstTimeKey));
  menu->PlayButtonClicked();
  EXPECT_TRUE(Made(CallsFrom(mark), "mediation.ShowInterstitial(Inter_play_button)"));
  EXPECT_TRUE(Shown(menu->LoadingPanel));
  EXPECT_FALSE(Shown(menu->LoadingPanelMrec)) << "play shows no overlay";
  EXPECT_EQ(engine::Preferences::GetInt(GameManager::kFirstTimeKey, 0), 1);
  EXPECT_GT(Calls().size(), before);
}

struct SwitchCase {
  const char* name;
  bool* flag;
  const char* absentCall;  // never made with the switch off
  const char* absentLog;   // never logged with the switch off (null: no line to check)
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << c.name;
}

class UIMenuSwitchTest : public UIMenuTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(UIMenuSwitchTest, ASwitchedOffPlacementIsNeverAskedFor) {
  const SwitchCase c = GetParam();
  StartServices();
  *c.flag = false;
  const size_t mark = Calls().size();
  MakeMenu();
  UIMenu& m = *menu;
  const std::function<void()> chain[] = {
      [&m] { m.ShowProfilePanel(); }, [&m] { m.ShowFlagPanel(); }, [&m] { m.ShowPlayPanel(); },
      [&m] { m.ShowChapterSelectionPanel(); }, [&m] { m.ShowWeatherSelectionPanel(); }};
  for (const std::function<void()>& press : chain) {
    press();
    Overlay();
    if (mediation().isShowing()) {
      mediation().CloseShownAd(true);
      Settle();
    }
  }
  menu->PlayButtonClicked();
  Frames(2);
  EXPECT_TRUE(Shown(menu->LoadingPanel)) << "the chain itself goes on";
  const std::vector<std::string> calls = CallsFrom(mark);
  for (const std::string& call : calls) {
    EXPECT_FALSE(sdk::CallMatches(call, c.absentCall)) << call;
  }
  if (c.absentLog) {
    EXPECT_FALSE(log_.Contains(c.absentLog)) << c.absentLog;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Switches, UIMenuSwitchTest,
    ::testing::Values(SwitchCase{"InterPlayerProfile", &TovaRemoteConfig::Inter_player_profile,
                                 "mediation.ShowInterstitial(Inter_player_profile)", "inter ad "},
                      SwitchCase{"CollapsibleBanner", &TovaRemoteConfig::colps_bnr,
                                 "adnetwork.CreateBannerView", "Test_RequestAdmobCall"},
                      SwitchCase{"MrecFlag", &TovaRemoteConfig::Mrec_flag,
                                 "mediation.SetMRecPlacement(Mrec_flag)", nullptr},
                      SwitchCase{"InterPlayButton", &TovaRemoteConfig::Inter_play_button,
                                 "mediation.ShowInterstitial(Inter_play_button)", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIMenuTest, ADoubleTapRunsOneStep) {
  StartServices();
  MakeMenu();
  menu->ShowProfilePanel();
  Seconds(1);
  menu->ShowProfilePanel();
  menu->ShowFlagPanel();  // a button of the next panel, reached by a fast second tap
  EXPECT_TRUE(log_.Contains("UIMenu: ShowProfilePanel ignored while the loading overlay runs"));
  EXPECT_TRUE(log_.Contains("UIMenu: ShowFlagPanel ignored while the loading overlay runs"));
  EXPECT_FALSE(log_.Contains("inter ad 1")) << "an ignored step does nothing at all";
  Seconds(10);
  EXPECT_EQ(CountCalls("mediation.SetMRecPlacement(Mrec_player_profile)"), 1);
  EXPECT_TRUE(Shown(menu->ProfilePanel));
  EXPECT_FALSE(Shown(menu->FlagPanel));
  // Once the overlay is over the chain goes on.
  menu->ShowFlagPanel();
  EXPECT_TRUE(log_.Contains("inter ad 1"));
}

TEST_F(UIMenuTest, AMenuDestroyedDuringAnOverlayTakesItsCompletionAlong) {
  StartServices();
  MakeMenu();
  menu->ShowProfilePanel();
  Seconds(1);
  engine::GameObject* profile = menu->ProfilePanel.get();
  engine::Destroy(&menu->gameObject());
  Seconds(6);
  EXPECT_FALSE(profile->activeSelf());
  EXPECT_EQ(CountCalls("mediation.SetMRecPlacement(Mrec_player_profile)"), 0);
}

// The play button's "FirstTime" = 1 and the region's banner choice: a player who came through the
// menu gets the collapsible banner in the first region, not the mediation banner that a first
// entry without the menu gets.
TEST_F(UIMenuTest, ThroughTheMenuTheFirstRegionTakesTheCollapsibleBanner) {
  StartServices();
  MakeMenu();
  Settle();
  menu->PlayButtonClicked();
  ASSERT_EQ(engine::Preferences::GetInt(GameManager::kFirstTimeKey, 0), 1);
  AdmobAds::isBannerShowing = false;  // the menu's banner went; the region asks again
  const size_t mark = Calls().size();
  world().CreateObject("Managers")->AddComponent<GameManager>();
  Frames(2);
  EXPECT_TRUE(GameManager::collapsableBannerShownThisSession);
  EXPECT_FALSE(Made(CallsFrom(mark), "mediation.ShowBanner"));
  EXPECT_TRUE(log_.Contains("Test_RequestAdmobCall"));
}

TEST_F(UIMenuTest, WithoutTheMenuTheFirstRegionTakesTheMediationBanner) {
  StartServices();
  const size_t mark = Calls().size();
  world().CreateObject("Managers")->AddComponent<GameManager>();
  Frames(2);
  EXPECT_FALSE(GameManager::collapsableBannerShownThisSession);
  EXPECT_TRUE(Made(CallsFrom(mark), "mediation.ShowBanner"));
  EXPECT_EQ(engine::Preferences::GetInt(GameManager::kFirstTimeKey, 0), 1);
}

}  // namespace
}  // namespace woodyard
