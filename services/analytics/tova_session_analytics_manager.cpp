// TovaSessionAnalyticsManager: the milestone table and its routine.
#include "services/analytics/tova_session_analytics_manager.h"

#include "engine/core/process_reset.h"
#include "services/analytics/tova_analysis_manager.h"

namespace woodyard {
namespace {

using M = TovaSessionAnalyticsManager;

// The milestone events are static and would carry their listeners over a process reset, so each
// one is cleared along with the instance reference.
[[maybe_unused]] const int kReset =
    engine::ProcessReset::Register("TovaSessionAnalyticsManager", [] {
      TovaSessionAnalyticsManager::Instance.reset();
      for (const auto& milestone : TovaSessionAnalyticsManager::Milestones())
        milestone.reached->Clear();
    });

}  // namespace

// Rows must stay in ascending counter order, because CountPlayTime walks them with a cursor that
// never moves back. The counter is minutes times 60, so 15 minutes is 900.
const std::array<M::Milestone, 14>& M::Milestones() {
  static const std::array<Milestone, 14> table = {{
      {60, "Session_1_Minutes", &M::for1minutes, 1, &on1minuteMethod},
      {120, "Session_2_Minutes", &M::for2minutes, 2, &on2minuteMethod},
      {180, "Session_3_Minutes", &M::for3minutes, 3, &on3minuteMethod},
      {240, "Session_4_Minutes", &M::for4minutes, 4, &on4minuteMethod},
      {300, "Session_5_Minutes", &M::for5minutes, 5, &on5minuteMethod},
      {600, "Session_10_Minutes", &M::for10minutes, 10, &on10minuteMethod},
      {900, "Session_15_Minutes", &M::for15inutes, 15, &on15minuteMethod},
      {1200, "Session_20_Minutes", &M::for20inutes, 20, &on20minuteMethod},
      {1500, "Session_25_Minutes", &M::for25inutes, 25, &on25minuteMethod},
      {1800, "Session_30_Minutes", &M::for30inutes, 30, &on30minuteMethod},
      {2100, "Session_35_Minutes", &M::for35inutes, 35, &on35minuteMethod},
      {2400, "Session_40_Minutes", &M::for40inutes, 40, &on40minuteMethod},
      {2700, "Session_45_Minutes", &M::for45inutes, 45, &on45minuteMethod},
      {3000, "Session_50_Minutes", &M::for50inutes, 50, &on50minuteMethod},
  }};
  return table;
}

void M::SendAnalytics(const std::string& eventName) {
  TovaAnalysisManager* m = TovaAnalysisManager::Instance();
  // Instance() logs a line when there is no manager, so each milestone reached without one leaves
  // a trace in the log.
  if (m && m->sendAnalytics) TovaAnalysisManager::CustomEvent(eventName);
}

void M::Awake() {
  Instance = this;
}

void M::Start() {
  StartRoutine(CountPlayTime());
}

engine::Routine M::CountPlayTime() {
  co_await engine::WaitRealSeconds(0.5f);
  currentMinutes = 0;
  // Checked once, after the first half second: a manager that appears later is not noticed, and
  // neither events nor listeners run.
  if (!TovaAnalysisManager::Instance()) co_return;
  size_t next = 0;  // the table is in counter order
  // The bound is inclusive so that the last row, 3000, is reached. At counter 60 the loop has
  // waited 61 times, which puts that milestone 61.5 s after the start step.
  for (int counter = 0; counter <= 3000; ++counter) {
    co_await engine::WaitRealSeconds(1.0f);
    const auto& table = Milestones();
    while (next < table.size() && table[next].counter < counter) ++next;
    // A row that is switched off leaves the cursor in place; the next second's skip loop moves
    // past it.
    if (next < table.size() && table[next].counter == counter && this->*table[next].enabled) {
      SendAnalytics(table[next].eventName);
      // Set before the listeners run, so they read the new value. They are invoked whether or not
      // the analytics event was sent.
      currentMinutes = table[next].minutes;
      table[next].reached->Invoke();
    }
  }
}

}  // namespace woodyard
