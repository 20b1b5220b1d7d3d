// The start-up chain for every fetch outcome: consents, analytics start, fetch with cache age 0,
// activation and remote values only on success, then the ads 1 s of real time later (also at time
// scale 0), once per process; a duplicate services object; analytics start-up faults.
#include <gtest/gtest.h>

#include "tests/services/services_test_support.h"

namespace woodyard {
namespace {

// Runs the services from their first frame to the start of the ads and checks the order through
// one shared record of SDK calls. The chain sets the consents, starts analytics, fetches the
// remote values and, about a second later, initialises mediation. Failures on the way change which
// values are read and which events are raised, but they must not keep the ads from starting. Watch
// has to follow MakeServices, since it needs the manager, and come before the first frame, so that
// no event is missed.
class StartupChainTest : public test::ServicesTest {
 protected:
  // The served values differ from the defaults the tests expect, 60 and true, so reading them is
  // visible. 7.9 also tests the conversion to a whole number. The device list is a JSON array
  // passed as text and holds this device's own id.
  void ServeSwitches() {
    remote().Serve("Intr_timer_ad", 7.9);
    remote().Serve("Intr_map_pnlclos", false);
    remote().Serve("deviceIds",
                   nlohmann::json::array({engine::DeviceInfo::deviceUniqueIdentifier()}).dump());
  }
  int remoteInitialised = 0;
  int firebaseInitialised = 0;
  void Watch() {
    manager->OnRemoteConfigInitialized.AddListener([this] { ++remoteInitialised; });
    manager->OnFirebaseInitialized.AddListener([this] { ++firebaseInitialised; });
  }
};

// The reason matters only for the Failure outcome. valuesRead is true for Success alone, while
// remoteEvents is also 1 for a fetch that ended in failure or fault, so the event does not mean
// that new values arrived.
struct OutcomeCase {
  const char* name;
  sdk::FetchOutcome outcome;
  sdk::FetchFailureReason reason;
  bool valuesRead;
  int remoteEvents;
  const char* line;
};

// gtest finds this by argument-dependent lookup and prints the case's name in messages instead of
// its raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) {
  *os << c.name;
}

class StartupOutcomeTest : public StartupChainTest,
                           public ::testing::WithParamInterface<OutcomeCase> {};

// Every outcome must reach the ads through the same delay. Each run checks the time, the order of
// the calls, the values read and the number of events raised.
TEST_P(StartupOutcomeTest, TheAdsStartOneRealSecondAfterTheFetchEndsWhateverItsOutcome) {
  const OutcomeCase c = GetParam();
  ServeSwitches();
  remote().SetOutcome(c.outcome, c.reason);
  MakeServices();
  Watch();
  engine::Time::SetTimeScale(0);  // the wait is real time
  Frames(1);                      // Start: consents and the dependency check
  // Moves up to 20 frames to the point where the fetch shows in the log, so that the count below
  // measures the wait and not the steps before it.
  for (int i = 0; i < 20 && IndexOf("mediation.InitializeSdk") < 0 && !log_.Contains("Fetch"); ++i)
    Frames(1);
  // Run until the ads start; note the frame of the last chain step before them.
  int framesToStart = -1;
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    if (IndexOf("mediation.InitializeSdk") >= 0) {
      framesToStart = i;
      break;
    }
  }
  // Restored before the ASSERT, which returns from the test on failure and would otherwise leave
  // the scale at 0.
  engine::Time::SetTimeScale(1);
  ASSERT_GE(framesToStart, 0) << "the ads never started";
  // A full second is 60 frames. The limit is 55 because a few frames of the wait may have passed
  // before the counting started.
  EXPECT_GE(framesToStart, 55);  // about one second of 1/60 s frames after the fetch ended
  EXPECT_TRUE(log_.Contains(c.line)) << c.line;

  const int consent = IndexOf("analytics.SetConsent");
  const int check = IndexOf("analytics.CheckAndFixDependencies");
  const int crash = IndexOf("analytics.SetCrashReportCollection");
  const int fetch = IndexOf("remoteconfig.FetchAsync(0.0)");
  const int activate = IndexOf("remoteconfig.ActivateAsync");
  const int init = IndexOf("mediation.InitializeSdk");
  EXPECT_LT(IndexOf("mediation.SetHasUserConsent"), consent);
  EXPECT_LT(consent, check);
  EXPECT_LT(check, crash);
  EXPECT_LT(crash, fetch);
  EXPECT_LT(fetch, init);
  // A negative index means the call was never made, so activation must be present for Success and
  // absent for the other outcomes.
  EXPECT_EQ(activate >= 0, c.valuesRead);
  if (activate >= 0) {
    EXPECT_LT(activate, init);
  }

  // 7.9 is cut to 7, not rounded to 8. Without a successful fetch the default of 60 stays.
  EXPECT_EQ(TovaRemoteConfig::Intr_timer_ad, c.valuesRead ? 7 : 60);
  EXPECT_EQ(TovaRemoteConfig::Intr_map_pnlclos, !c.valuesRead);
  EXPECT_EQ(remoteInitialised, c.remoteEvents);
  EXPECT_EQ(firebaseInitialised, 1);
  // Only a success reads the device list.
  EXPECT_EQ(log_.Contains("Id Found Enabling All logs."), c.valuesRead);

  // Gives the initialisation time to finish, and shows that the later frames do not start it
  // again.
  Frames(10);
  EXPECT_TRUE(controller->isSdkInitialized);
  EXPECT_EQ(CountCalls("mediation.InitializeSdk"), 1);
}

// The case names become parts of the test names, so they may hold only letters, digits and
// underscores and must differ. Pending and ThrowsAtOnce raise no remote event, yet the ads still
// start for them.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, StartupOutcomeTest,
    ::testing::Values(
        OutcomeCase{"Success", sdk::FetchOutcome::Success, sdk::FetchFailureReason::Error, true, 1,
                    "Fetch completed successfully!"},
        OutcomeCase{"FailureThrottled", sdk::FetchOutcome::Failure,
                    sdk::FetchFailureReason::Throttled, false, 1, "Fetch throttled until "},
        OutcomeCase{"FailureError", sdk::FetchOutcome::Failure, sdk::FetchFailureReason::Error,
                    false, 1, "Fetch failed for unknown reason"},
        OutcomeCase{"Pending", sdk::FetchOutcome::Pending, sdk::FetchFailureReason::Error, false, 0,
                    "Latest Fetch call still pending."},
        OutcomeCase{"Faulted", sdk::FetchOutcome::Faulted, sdk::FetchFailureReason::Error, false, 1,
                    "Fetch encountered an error."},
        OutcomeCase{"ThrowsAtOnce", sdk::FetchOutcome::ThrowsAtOnce, sdk::FetchFailureReason::Error,
                    false, 0, "simulated remote config: fetch request refused"}),
    [](const auto& info) { return std::string(info.param.name); });

// The event means that the analytics start has ended, not that it worked: listeners get it once
// even here. Only sendAnalytics turns false, while crash reports stay on and the fetch and the ads
// follow.
TEST_F(StartupChainTest, TheAnalyticsStartFailingStillRaisesItsEventAndTheChainGoesOn) {
  analytics().SetDependencyResult(sdk::DependencyStatus::UnavailableMissing);
  MakeServices();
  Watch();
  Seconds(2);
  EXPECT_EQ(firebaseInitialised, 1);
  EXPECT_TRUE(
      log_.Contains("=================> Firebase Initialization Failed =================>"));
  EXPECT_FALSE(manager->sendAnalytics);
  EXPECT_TRUE(analytics().crashReportCollection());
  EXPECT_GE(IndexOf("remoteconfig.FetchAsync"), 0);
  Seconds(1);
  EXPECT_TRUE(controller->isSdkInitialized);
  // Events are dropped without a log.
  log_.Clear();
  TovaAnalysisManager::CustomEvent("MainMenu");
  EXPECT_TRUE(analytics().events().empty());
  EXPECT_FALSE(log_.Contains("MainMenu"));
}

// An exception takes another way out than a bad dependency status, but it must lead to the same
// state: one event, no sending, and ads that start.
TEST_F(StartupChainTest, AnAnalyticsStartExceptionIsLoggedAndTheEventStillRaised) {
  analytics().SetThrowOnDefaultApp(true);
  MakeServices();
  Watch();
  Seconds(3);
  EXPECT_EQ(firebaseInitialised, 1);
  EXPECT_TRUE(log_.Contains("Analytics start failed: simulated analytics: default app failed"));
  EXPECT_FALSE(manager->sendAnalytics);
  EXPECT_TRUE(controller->isSdkInitialized);
}

TEST_F(StartupChainTest, ASuccessfulStartSendsEventsAndRedactsThePushToken) {
  MakeServices();
  Seconds(3);
  engine::Logger::SetFilter(engine::LogFilter::All);
  ASSERT_TRUE(manager->sendAnalytics);
  EXPECT_TRUE(
      log_.Contains("=================> Firebase Initialized Successfully =================>"));
  // The log shows a hash in place of the push token. The next check searches the entire log, so no
  // other line may contain the token either.
  EXPECT_TRUE(log_.Contains("Received Registration Token: <hash "));
  EXPECT_FALSE(log_.Contains("sim-push-token-7f3a9c21d4e85b60"));
  const sdk::ConsentMap consent = analytics().consent();
  ASSERT_EQ(consent.size(), 4u);
  EXPECT_EQ(consent[0].first, sdk::ConsentType::AdUserData);
  EXPECT_EQ(consent[3].first, sdk::ConsentType::AdStorage);
  // The data pairs are given as b before a, and the expected lines keep that order, so they must
  // not be sorted on the way to the log.
  analytics().SendMessage({true, "Hello", "World", {{"b", "2"}, {"a", "1"}}});
  Frames(1);
  const auto lines = log_.Lines();
  std::vector<std::string> tail;
  // Compares exactly the last six lines, so nothing else may be logged after the message's last
  // pair.
  for (size_t i = lines.size() - 6; i < lines.size(); ++i) tail.push_back(lines[i].text);
  EXPECT_EQ(tail, (std::vector<std::string>{"Received a new message", "Title: Hello", "Body: World",
                                            "Message data:", "b: 2", "a: 1"}));
}

// The first manager keeps the instance and the second removes itself. If both ran, the dependency
// check, the fetch and the SDK start would each be recorded twice.
TEST_F(StartupChainTest, ASecondServicesObjectDestroysItselfAndTheChainRunsOnce) {
  MakeServices();
  TovaAnalysisManager* first = manager;
  engine::GameObject* second = world().CreateObject("Services2");
  second->AddComponent<AdController>();
  // Held as a Ref and not as a raw pointer, because the component is destroyed during the test and
  // the Ref then tests false.
  engine::Ref<TovaAnalysisManager> duplicate = second->AddComponent<TovaAnalysisManager>();
  Seconds(3);
  EXPECT_EQ(TovaAnalysisManager::instance_.get(), first);
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(CountCalls("analytics.CheckAndFixDependencies"), 1);
  EXPECT_EQ(CountCalls("remoteconfig.FetchAsync"), 1);
  EXPECT_EQ(CountCalls("mediation.InitializeSdk"), 1);
}

// Fetching again is allowed and is recorded as a second call. Its completion must not initialise
// mediation again or request the interstitial and rewarded ads a second time, and three seconds
// leave room for the delayed start.
TEST_F(StartupChainTest, ASecondFetchCompletionStartsNothingTwice) {
  MakeServices();
  Seconds(3);
  ASSERT_TRUE(controller->isSdkInitialized);
  manager->FetchFireBase();
  Seconds(3);
  EXPECT_EQ(CountCalls("remoteconfig.FetchAsync"), 2);
  EXPECT_EQ(CountCalls("mediation.InitializeSdk"), 1);
  EXPECT_EQ(CountCalls("mediation.LoadInterstitial"), 1);
  EXPECT_EQ(CountCalls("mediation.LoadRewardedAd"), 1);
}

}  // namespace
}  // namespace woodyard
