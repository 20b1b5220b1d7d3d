// PlayerLevelManager: the experience table, the gain and its level-ups, the HUD and the stars.
#include "game/progression/player_level_manager.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"
#include "engine/tween/tweens.h"
#include "game/core/haptic_feedback_manager.h"
#include "game/ui/panel_manager.h"
#include "game/ui/player_level_up_panel.h"
#include "game/ui/ui_flight.h"

namespace woodyard {
namespace {

// Seconds a star takes to grow to full size before it starts to fly.
constexpr float kPopDuration = 0.3f;
// Upper end of the random wait that spreads the stars out in time.
constexpr float kMaxStarDelay = 0.3f;

}  // namespace

// A fresh process has no gain waiting.
const int PlayerLevelManager::kReset =
    engine::ProcessReset::Register("PlayerLevelManager", [] { pending_.reset(); });

int PlayerLevelManager::PlayerLevel() {
  return pending_ ? pending_->level : engine::Preferences::GetInt(kLevelKey, 1);
}

void PlayerLevelManager::SetPlayerLevel(int value) {
  // A waiting gain is changed in place, because WritePending would otherwise overwrite the new
  // value in the preferences with the old one.
  if (pending_)
    pending_->level = value;
  else
    engine::Preferences::SetInt(kLevelKey, value);
}

int PlayerLevelManager::PlayerExp() {
  return pending_ ? pending_->exp : engine::Preferences::GetInt(kExpKey, 0);
}

void PlayerLevelManager::SetPlayerExp(int value) {
  if (pending_)
    pending_->exp = value;
  else
    engine::Preferences::SetInt(kExpKey, value);
}

void PlayerLevelManager::WriteLevelAndExp(int level, int exp) {
  PlayerLevelManager* manager = instance.get();
  // The game commits its saves at the frame's end; tools and tests write at once.
  if (manager && engine::SaveFile::IsBatching() && RegionSave::JoinAfterCommit(*manager)) {
    // A second gain in the same frame starts from this pair, since the getters read it, and
    // replaces it with the sum of both.
    pending_ = LevelAndExp{level, exp};
    RegionSave::RequestCommit();
    return;
  }
  // Whatever still waited is already contained in level and exp, which AddXp built from it; left
  // in place it would hide the new values from the getters.
  pending_.reset();
  engine::Preferences::SetInts(kLevelKey, level, kExpKey, exp);
}

void PlayerLevelManager::WritePending() {
  if (!pending_) return;
  const LevelAndExp gain = *pending_;
  pending_.reset();
  engine::Preferences::SetInts(kLevelKey, gain.level, kExpKey, gain.exp);
}

void PlayerLevelManager::Flush() {
  if (!pending_) return;
  // The save file first; if its commit fails the gain is still kept.
  RegionSave::CommitNow();
  // If the commit above already led to SaveChange, the gain is gone and this call does nothing.
  WritePending();
}

void PlayerLevelManager::OnApplicationPause(bool paused) {
  if (paused) Flush();
}

void PlayerLevelManager::OnApplicationQuit() {
  Flush();
}

void PlayerLevelManager::OnDestroy() {
  // A scene change has committed already; a world torn down without one commits what it holds.
  if (pending_) {
    engine::SaveFile::Commit();
    WritePending();
  }
  RegionSave::Leave(*this);
}

int PlayerLevelManager::RequiredXp(int level) const {
  // The sum is formed in 64 bits so that large designer values cannot overflow before the clamp.
  // With the defaults 100 and 50, level 1 needs 100, level 2 needs 150 and level 3 needs 200.
  const long long required =
      static_cast<long long>(baseLevelMaxRequiredXp) +
      static_cast<long long>(incrementXpBetweenLevels) * (static_cast<long long>(level) - 1);
  return static_cast<int>(std::clamp<long long>(required, 1, std::numeric_limits<int>::max()));
}

void PlayerLevelManager::Awake() {
  instance = this;
}

void PlayerLevelManager::Start() {
  UpdateUI();
}

void PlayerLevelManager::AddXp(int addAmount) {
  if (addAmount < 0) {
    // Experience only grows; a negative reward in the data would eat into the current level.
    engine::LogWarning("PlayerLevelManager: negative XP gain " + std::to_string(addAmount) +
                       " counts as 0");
    addAmount = 0;
  }
  int level = PlayerLevel();
  long long exp = static_cast<long long>(PlayerExp()) + addAmount;
  std::vector<int> levelsReached;
  // At level 1 with 80 points and the default table, a gain of 200 makes 280: 100 go for level 2,
  // 150 for level 3, and 30 remain, so levelsReached holds 2 and 3. The test on level keeps
  // ++level from overflowing.
  while (exp >= RequiredXp(level) && level < std::numeric_limits<int>::max()) {
    exp -= RequiredXp(level);
    ++level;
    levelsReached.push_back(level);
  }
  WriteLevelAndExp(level,
                   static_cast<int>(std::clamp<long long>(exp, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max())));
  AnimateStars(std::move(levelsReached));
}

void PlayerLevelManager::ShowGain(const std::vector<int>& levelsReached) {
  // A level set lower since (a reset save) forgets what was announced before.
  if (announcedLevel_ > PlayerLevel()) announcedLevel_ = 0;
  for (int level : levelsReached) {
    // If a gain that reached 3 lands before one that reached 2, the later landing shows 3 again,
    // and OnLevelUp still runs once for each.
    announcedLevel_ = std::max(announcedLevel_, level);
    if (PlayerLevelUpPanel* panel = levelUpPanel.get()) {
      panel->UpdateLevelText(announcedLevel_);
      if (PanelManager* panels = PanelManager::instance.get()) panels->AddPanel(panel);
    }
    OnLevelUp.Invoke();
  }
  UpdateUI();
}

void PlayerLevelManager::UpdateUI() {
  const int level = PlayerLevel();
  if (engine::Text* text = levelText.get()) text->SetText(std::to_string(level));
  // 75 points at level 2 fill 75 / 150, half of the bar.
  if (engine::Image* bar = xpBarFiller.get())
    bar->SetFillAmount(static_cast<float>(PlayerExp()) / static_cast<float>(RequiredXp(level)));
}

void PlayerLevelManager::AnimateStars(std::vector<int> levelsReached) {
  if (!starPrefab) {
    // Nothing to fly: show the gain at once.
    ShowGain(levelsReached);
    return;
  }
  // At least one star has to fly, because only the last landing shows the gain; a setting of 0
  // becomes 1.
  const int starCount = std::clamp(starsPerXpAdd, kMinStars, kMaxStars);
  struct Flight {
    int finishedCount = 0;
    int starCount = 0;
    std::vector<int> levelsReached;
  };
  // The stars' callbacks share this one counter and keep it alive after the method has returned.
  auto flight = std::make_shared<Flight>();
  flight->starCount = starCount;
  flight->levelsReached = std::move(levelsReached);
  // The landing runs later, when the manager may be gone, so it is reached through a Ref that is
  // tested first.
  engine::Ref<PlayerLevelManager> self(this);
  // A star that could not be built counts as landed, so the gain still shows.
  auto land = [flight, self] {
    flight->finishedCount += 1;
    if (flight->finishedCount == flight->starCount) {
      if (PlayerLevelManager* manager = self.get()) manager->ShowGain(flight->levelsReached);
    }
    HapticFeedbackManager::TapPopVibrate();
  };

  engine::Transform* parent = starsParent.get();
  engine::Transform* target = xpTargetTransform.get();
  for (int i = 0; i < starCount; ++i) {
    engine::GameObject* star = starPrefab.Instantiate(parent);
    if (!star) {
      land();
      continue;
    }
    const engine::Vec2 offset = engine::Random::insideUnitCircle() * spawnRadius;
    engine::Transform& t = star->transform();
    // Size zero hides the star during its random delay; the sequence then scales it to 1.
    t.SetLocalScale({0, 0, 0});
    const float delay = engine::Random::Range(0.0f, kMaxStarDelay);
    // With animDuration at 0.7 the flight takes 0.56 to 0.84 seconds.
    const float duration = engine::Random::Range(0.8f * animDuration, 1.2f * animDuration);
    engine::Tween move = PlaceAndFlyIcon(*star, parent, target, offset, duration);
    move.SetEase(engine::Ease::InBack);
    engine::Ref<engine::GameObject> starHandle(star);
    engine::Tweens::NewSequence()
        .AppendInterval(delay)
        .Append(engine::Tweens::Scale(t, 1.0f, kPopDuration).SetEase(engine::Ease::OutBack))
        .Append(move)
        .SetLink(*star)
        .OnComplete([starHandle, land] {
          if (engine::GameObject* o = starHandle.get()) engine::Destroy(o);
          land();
        });
  }
}

}  // namespace woodyard
