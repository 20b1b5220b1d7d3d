// TovaSessionAnalyticsManager: play-time milestone events ("Session_1_Minutes" ...
// "Session_50_Minutes"). From its start step it waits 0.5 s, then counts whole seconds of real
// time (pauses of the time scale do not stop it) from 0 to 3000 and sends each milestone whose
// switch is on once, c + 1.5 s after the start step for a milestone at counter c.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace woodyard {

class TovaSessionAnalyticsManager : public engine::Component {
 public:
  enum class SessionThreshold {
    Session_1_Minutes = 0,
    Session_2_Minutes,
    Session_3_Minutes,
    Session_4_Minutes,
    Session_5_Minutes,
    Session_10_Minutes,
    Session_15_Minutes,
    Session_20_Minutes,
    Session_25_Minutes,
    Session_30_Minutes,
    Session_35_Minutes,
    Session_40_Minutes,
    Session_45_Minutes,
    Session_50_Minutes,
  };

  static inline engine::Ref<TovaSessionAnalyticsManager> Instance;

  // The milestone switches, spelled as the scene sets them.
  bool for1minutes = false, for2minutes = false, for3minutes = false, for4minutes = false,
       for5minutes = false, for10minutes = false, for15inutes = false, for20inutes = false,
       for25inutes = false, for30inutes = false, for35inutes = false, for40inutes = false,
       for45inutes = false, for50inutes = false;
  int currentMinutes = 0;

  static inline engine::Event<> on1minuteMethod, on2minuteMethod, on3minuteMethod, on4minuteMethod,
      on5minuteMethod, on10minuteMethod, on15minuteMethod, on20minuteMethod, on25minuteMethod,
      on30minuteMethod, on35minuteMethod, on40minuteMethod, on45minuteMethod, on50minuteMethod;

  struct Milestone {
    int counter;
    const char* eventName;
    bool TovaSessionAnalyticsManager::*enabled;
    int minutes;
    engine::Event<>* reached;
  };
  static const std::array<Milestone, 14>& Milestones();

  static void SendAnalytics(const std::string& eventName);

  void Awake() override;
  void Start() override;

 private:
  engine::Routine CountPlayTime();
};

}  // namespace woodyard
