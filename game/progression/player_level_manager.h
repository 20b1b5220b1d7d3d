// PlayerLevelManager: the player's level and experience, shared by every region through the
// preferences store, the HUD's level number and bar, and the star burst that plays for each gain.
//
// A gain is written when AddXp is called, not when its stars land: its source (a claimed task, a
// bought area) is saved at once too, so leaving the scene or killing the process in mid-flight
// must not lose it. The stars are decoration; their landing shows what was gained (the HUD
// refresh, one level-up panel and one OnLevelUp per level reached).
//
// The source is in the save file, the level in the preferences: while the game holds a frame's
// saves for one commit, a gain waits for that commit and is written right after it (level and
// experience together). A kill between the two files may lose the gain, never keep it without
// its source (which would give it twice). Reads see the waiting gain.
#pragma once

#include <optional>
#include <vector>

#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/region_save.h"

namespace woodyard {

class PlayerLevelUpPanel;

class PlayerLevelManager : public engine::Component, public SavedStore {
 public:
  static constexpr const char* kLevelKey = "PlayerLevel";
  static constexpr const char* kExpKey = "PlayerExp";
  static constexpr int kMinStars = 1;
  static constexpr int kMaxStars = 20;

  static inline engine::Ref<PlayerLevelManager> instance;

  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Image> xpBarFiller;
  engine::Ref<PlayerLevelUpPanel> levelUpPanel;
  int baseLevelMaxRequiredXp = 100;
  int incrementXpBetweenLevels = 50;
  engine::TemplateRef starPrefab;
  engine::TransformRef starsParent;
  engine::TransformRef xpTargetTransform;
  int starsPerXpAdd = 5;
  float spawnRadius = 100;
  float animDuration = 0.7f;
  engine::Event<> OnLevelUp;

  // Read and written through on every use, never cached (a gain waiting for the region's commit
  // is read, and a write changes it).
  static int PlayerLevel();
  static void SetPlayerLevel(int value);
  static int PlayerExp();
  static void SetPlayerExp(int value);

  // XP needed to leave `level`. Designer values that would make it 0 or less count as 1, so a
  // gain can never loop for ever and the bar never divides by zero.
  int RequiredXp(int level) const;
  int PlayerExpToNextLevel() const { return RequiredXp(PlayerLevel()); }

  void AddXp(int addAmount);
  void DebugAddXp(int addAmount) { AddXp(addAmount); }
  void UpdateUI();

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  bool HasUnsavedChange() const override { return pending_.has_value(); }
  void SaveChange() override { WritePending(); }

 private:
  // The levels one gain reached, shown when its last star lands.
  void ShowGain(const std::vector<int>& levelsReached);
  void AnimateStars(std::vector<int> levelsReached);
  // Where a gain's level and experience are written: at once, or after the region's commit.
  static void WriteLevelAndExp(int level, int exp);
  static void WritePending();
  // Out of the frame's saves: written now (a clean end, not a kill).
  void Flush();

  struct LevelAndExp {
    int level = 1;
    int exp = 0;
  };
  static inline std::optional<LevelAndExp> pending_;
  static const int kReset;

  // The highest level a landed gain has announced. Gains are committed in call order but may
  // land in another; the panel never announces less than was already shown.
  int announcedLevel_ = 0;
};

}  // namespace woodyard
