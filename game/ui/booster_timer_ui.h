// The HUD column of running boosters: BoosterTimerUIManager builds one BoosterTimerUI row per
// booster, with the type's icon and a "01:35" countdown; the row removes itself when its booster
// ends.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progression/booster_data.h"

namespace woodyard {

class Booster;
class BoosterTimerUI;

class BoosterTimerUIManager : public engine::Component {
 public:
  // The last one created wins.
  static inline engine::Ref<BoosterTimerUIManager> Instance;

  engine::TransformRef boosterTimerUIParent;
  engine::TemplateRef boosterTimerUIPrefab;
  std::string playerSpeedIcon;
  std::string tractorSpeedIcon;
  std::string tractorSawIcon;
  std::string tractorVacuumIcon;
  std::string moneyBoxIcon;
  std::string supperAssistantIcon;
  // By BoosterType, built from the six fields at creation.
  std::array<std::string, kBoosterTypeCount> boosterIcons;

  // Null, with a log line, when the row template cannot be built.
  BoosterTimerUI* CreateBoosterUI(const std::shared_ptr<Booster>& booster);
  int RowCount() const;

  void Awake() override;
};

class BoosterTimerUI : public engine::Component {
 public:
  engine::Ref<engine::Image> icon;  // optional
  engine::Ref<engine::Text> timerText;
  std::shared_ptr<Booster> booster;

  void Init(const std::shared_ptr<Booster>& shown, const std::string& boosterIcon);
  void UpdateTimer(Booster& shown, float remaining);
  void HandleComplete(Booster& shown);

  // "{0:00}:{1:00}": whole minutes and whole seconds of what remains; 95.4 s reads 01:35.
  static std::string TimerText(float remaining);

  void OnDestroy() override;

 private:
  void Unsubscribe();
};

}  // namespace woodyard
