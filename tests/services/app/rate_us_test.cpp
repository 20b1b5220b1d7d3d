// Rate-us: the popup's timing and answers, and the store review flow with its error paths.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/review/simulated_review.h"
#include "services/app/inapp_review_manager.h"
#include "services/app/rate_dialogs.h"
#include "services/app/rate_us_popup.h"
#include "tests/services/services_test_support.h"

namespace woodyard {
namespace {

// Runs the rating features against simulated services and checks what they leave behind: active
// panels, preferences, analytics events, log lines, the time scale and the simulated review's
// counters. SetUp must finish the service chain first, because both the popup and the dialog reach
// the store review through controller->iapInstance. Each test then builds its objects by hand and
// moves the clock with Seconds or Frames. RateDialogTest reuses this setup for the star dialog and
// the holding screen, which freeze the game instead of counting its time.
class RateUsTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    MakeServices();
    RunChain();
    ASSERT_TRUE(controller->iapInstance);
    // Drops the events sent while the services started, so Count sees only those of the test body.
    analytics().ClearEvents();
  }
  static sdk::SimulatedReview& review() { return sdk::SimulatedReview::Get(); }

  // Builds a popup with its panels and stars inactive, so an active one proves that the popup
  // switched it on. popupObject_ follows the newest popup and turns false once that object is
  // destroyed.
  RateUsPopup* MakePopup() {
    engine::GameObject* root = world().CreateObject("RateUs");
    auto child = [&](const char* name) {
      engine::GameObject* o = world().CreateObject(name, &root->transform());
      o->SetActive(false);
      return engine::Ref<engine::GameObject>(o);
    };
    RateUsPopup* p = root->AddComponent<RateUsPopup>();
    p->rateUsBG = child("BG");
    p->rateUsPanel = child("Panel");
    p->thankYouPanel = child("ThankYou");
    for (int i = 0; i < 5; ++i) p->stars.push_back(child(("Star" + std::to_string(i)).c_str()));
    popupObject_ = root;
    return p;
  }
  bool Shown(const RateUsPopup* p) {
    return p->rateUsBG->activeSelf() && p->rateUsPanel->activeSelf();
  }
  int Count(const std::string& name) {
    int n = 0;
    for (const auto& e : analytics().events()) n += e.name == name ? 1 : 0;
    return n;
  }
  engine::Ref<engine::GameObject> popupObject_;
};

TEST_F(RateUsTest, AFreshInstallShowsAfterSixtySecondsAndALowRatingThanks) {
  RateUsPopup* p = MakePopup();
  // 59.5 s is just short of the 60 s wait; the next 0.6 s brings it to 60.1 s.
  Seconds(59.5f);
  EXPECT_FALSE(Shown(p));
  Seconds(0.6f);
  ASSERT_TRUE(Shown(p));
  EXPECT_TRUE(RateUsPopup::IsFirstTimeRateUsDisplayed());

  // StarClick takes a zero-based index, so 2 means three stars: stars 0 to 2 light up and 3 and 4
  // stay dark.
  p->StarClick(2);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p->stars[i]->activeSelf(), i <= 2);
  // The panels swap after a short delay: not yet at 0.4 s, done at 0.6 s.
  Seconds(0.4f);
  EXPECT_FALSE(p->thankYouPanel->activeSelf());
  Seconds(0.2f);
  EXPECT_TRUE(p->thankYouPanel->activeSelf());
  EXPECT_FALSE(p->rateUsPanel->activeSelf());
  EXPECT_EQ(Count("Rate_US_Less_Then_4"), 1);
  // A low rating does not mark the install as rated, so the popup may come back later.
  EXPECT_FALSE(RateUsPopup::IsRated());
}

TEST_F(RateUsTest, FiveStarsRateOnceStartTheReviewAndTheNextLoadRemovesThePopup) {
  RateUsPopup* p = MakePopup();
  Seconds(61);
  ASSERT_TRUE(Shown(p));
  // Index 4 is five stars. The repeat and the later four-star click must change nothing, hence one
  // five-star event and no four-star event.
  p->StarClick(4);
  p->StarClick(4);  // one answer per showing
  p->StarClick(3);
  EXPECT_EQ(Count("Rate_US_5_Star"), 1);
  EXPECT_EQ(Count("Rate_US_4_Star"), 0);
  EXPECT_EQ(engine::Preferences::GetInt("RateUsPopup_IsRated", 0), 1);
  EXPECT_TRUE(controller->iapInstance->isRunning());
  Seconds(0.9f);
  EXPECT_TRUE(popupObject_);
  Seconds(0.2f);
  EXPECT_FALSE(popupObject_) << "removed 1 s after the answer";
  EXPECT_EQ(review().requests(), 1);
  EXPECT_EQ(review().launches(), 1);
  EXPECT_TRUE(log_.Contains("Rate Us operation successfull"));

  // popupObject_ now follows this second popup, while the rated preference is still stored from
  // the first.
  MakePopup();
  Frames(1);
  EXPECT_FALSE(popupObject_) << "a rated install destroys the popup at once";
}

TEST_F(RateUsTest, TheCountUsesGameTimeAndTheConfiguredInterval) {
  // An interval of 120 gives a first showing at 60 s, sets the first-time flag and shows again
  // after 120 s. An interval of 30 is shorter than 60, so it also decides the first showing and
  // the flag stays unset.
  struct Case {
    int interval;
    float firstAt;
    bool firstFlag;
    float nextAt;
  } cases[] = {{120, 60, true, 120}, {30, 30, false, 30}};
  for (const Case& c : cases) {
    // The first case sets this key; without the delete the second would not start as a fresh
    // install.
    engine::Preferences::DeleteKey(RateUsPopup::kFirstTimeKey);
    TovaRemoteConfig::Rate_us_popup = c.interval;
    RateUsPopup* p = MakePopup();
    // 200 s is longer than either first wait, so a count that ignored the time scale would show
    // the popup here.
    engine::Time::SetTimeScale(0);
    Seconds(200);
    EXPECT_FALSE(Shown(p)) << "frozen at time scale 0";
    engine::Time::SetTimeScale(1);
    Seconds(c.firstAt - 0.1f);
    EXPECT_FALSE(Shown(p)) << c.interval;
    Seconds(0.2f);
    ASSERT_TRUE(Shown(p)) << c.interval;
    EXPECT_EQ(RateUsPopup::IsFirstTimeRateUsDisplayed(), c.firstFlag) << c.interval;
    // A low rating keeps the popup alive for its second showing; a high one would get it removed.
    p->StarClick(0);
    Seconds(1);
    // For the 30 s case this is a whole interval. If the count ran behind the thank-you panel, the
    // popup would return too early after the close.
    Seconds(30);  // the thank-you panel holds the count
    EXPECT_TRUE(p->thankYouPanel->activeSelf());
    p->CloseThankYou();
    // The count starts from zero at the close: hidden at nextAt - 0.1 s, shown at nextAt + 0.1 s.
    Seconds(c.nextAt - 0.1f);
    EXPECT_FALSE(Shown(p)) << c.interval;
    Seconds(0.2f);
    EXPECT_TRUE(Shown(p)) << c.interval;
    engine::Destroy(popupObject_.get());
    Frames(1);
  }
}

TEST_F(RateUsTest, ReviewErrorsAreLoggedAndOnlyALaunchedFlowSetsTheAdFlag) {
  struct Case {
    bool failRequest;
    sdk::ReviewErrorCode code;
    const char* log;
    bool adFlag;
  } cases[] = {
      {true, sdk::ReviewErrorCode::PlayStoreNotFound, "<color=orange>PlayStoreNotFound</color>",
       false},
      {false, sdk::ReviewErrorCode::ErrorLaunchingFlow, "<color=orange>ErrorLaunchingFlow</color>",
       false},
      {false, sdk::ReviewErrorCode::NoError, "<color=green>Rate Us operation successfull</color>",
       true},
  };
  for (const Case& c : cases) {
    AdConstants::IsAdWasShowing = false;
    if (c.failRequest) {
      review().FailNextRequest(c.code);
    } else {
      // With NoError the launch succeeds, so the third case is the normal flow through the same
      // call.
      review().FailNextLaunch(c.code);
    }
    log_.Clear();
    InappReviewManager* m = controller->iapInstance.get();
    ASSERT_TRUE(m->StartRequireRate());
    // The refused start makes no request of its own, which the total of 3 below confirms.
    EXPECT_FALSE(m->StartRequireRate()) << "flows never overlap";
    Seconds(0.5f);
    EXPECT_FALSE(m->isRunning());
    EXPECT_TRUE(log_.Contains(c.log)) << c.log;
    EXPECT_EQ(AdConstants::IsAdWasShowing, c.adFlag) << c.log;
  }
  EXPECT_EQ(review().requests(), 3);
  // The first case ends at its failed request, so only the other two reach a launch.
  EXPECT_EQ(review().launches(), 2);
}

// Builds the star dialog without its template, so the listener is tested apart from the shipped
// assets.
class RateDialogTest : public RateUsTest {
 protected:
  NativeAndroidRateDialogListener* MakeDialog() {
    engine::GameObject* root = world().CreateObject("RateDialog");
    dialog_ = root;
    auto* d = root->AddComponent<NativeAndroidRateDialogListener>();
    d->passiveStar = "star_off";
    d->activeStar = "star_on";
    d->title = world().CreateObject("Title", &root->transform())->AddComponent<engine::Text>();
    d->rateButton =
        world().CreateObject("Rate", &root->transform())->AddComponent<engine::Button>();
    engine::GameObject* final = world().CreateObject("Final", &root->transform());
    final->SetActive(false);
    d->finalPanel = final;
    for (int i = 0; i < 5; ++i) {
      // The listener takes the rating from the star object's name, so the names must be "0" to "4"
      // in order.
      engine::GameObject* star = world().CreateObject(std::to_string(i), &root->transform());
      starObjects_.push_back(star);
      d->stars.push_back(star->AddComponent<engine::Image>());
    }
    // After this frame the dialog is ready: time scale 0, title set and rate button disabled.
    Frames(1);
    return d;
  }
  engine::Ref<engine::GameObject> dialog_;
  std::vector<engine::Ref<engine::GameObject>> starObjects_;
};

TEST_F(RateDialogTest, TwoStarsOnlyResumeAndCloseWhileFourRateInTheStore) {
  // Stars are zero-based: 1 is two stars, 3 is four. A rateKey of 1 means not rated yet, 0 means
  // rated.
  struct Case {
    int star;
    int rateKey;
    bool review;
    bool finalShown;
  } cases[] = {{1, 1, false, false}, {3, 0, true, true}};
  for (const Case& c : cases) {
    engine::Preferences::SetInt(AdConstants::kRateKey, 1);
    // MakeDialog appends, so without the clear index 3 would still name a star of the first,
    // destroyed dialog.
    starObjects_.clear();
    const int requestsBefore = review().requests();
    NativeAndroidRateDialogListener* d = MakeDialog();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(d->rateButton->interactable);
    EXPECT_EQ(d->title->text, "Enjoying Woodyard");
    d->starsClicked(starObjects_[c.star]);
    EXPECT_TRUE(d->rateButton->interactable);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(d->stars[i]->sprite, i <= c.star ? "star_on" : "star_off");
    EXPECT_EQ(d->finalPanel->activeSelf(), c.finalShown);
    // This destroys the dialog at once, so d must not be used afterwards. The review runs on
    // without it, hence the wait before the request count is read.
    d->rateInStoreClicked();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(dialog_);
    Seconds(0.5f);
    EXPECT_EQ(engine::Preferences::GetInt(AdConstants::kRateKey, 1), c.rateKey) << c.star;
    EXPECT_EQ(review().requests() - requestsBefore, c.review ? 1 : 0) << c.star;
  }
}

TEST_F(RateDialogTest, AStarNotNamedByItsIndexIsRejected) {
  NativeAndroidRateDialogListener* d = MakeDialog();
  starObjects_[2]->name = "two";
  // A rejected click must not move the index to 2 or enable the rate button.
  d->starsClicked(starObjects_[2]);
  EXPECT_TRUE(log_.Contains("star object 'two' is not named by its index"));
  EXPECT_EQ(d->index, 1);
  EXPECT_FALSE(d->rateButton->interactable);
  d->laterBtnClicked();
}

TEST_F(RateDialogTest, TheHoldingScreenKeepsTheGameFrozenUntilOk) {
  engine::GameObject* root = world().CreateObject("Holding");
  auto* m = root->AddComponent<IOSRateMenuSupportManager>();
  m->txt_Loading =
      world().CreateObject("Loading", &root->transform())->AddComponent<engine::Text>();
  m->txt_Ok = world().CreateObject("Ok", &root->transform())->AddComponent<engine::Text>();
  Frames(1);
  engine::Time::SetTimeScale(1);  // other code tries to resume
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // Time scale is 0 here, yet the loading text still gives way to OK, so this wait runs on
  // unscaled time.
  Seconds(0.75f);
  EXPECT_TRUE(m->txt_Loading->gameObject().activeSelf());
  EXPECT_FALSE(m->txt_Ok->gameObject().activeSelf());
  Seconds(0.15f);
  EXPECT_FALSE(m->txt_Loading->gameObject().activeSelf());
  EXPECT_TRUE(m->txt_Ok->gameObject().activeSelf());
  m->okButtonCLicked();
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace woodyard
