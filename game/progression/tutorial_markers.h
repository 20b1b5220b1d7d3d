// Tutorial markers: objects that follow the nearest tutorial tree (step 1) and the nearest
// tutorial log (step 3) and end those steps. Each checks every `checkInterval` seconds of game
// time while it is enabled and its step is current.
//
// The log marker counts the distinct tutorial items it has seen lying in a stack (collider off),
// so an item that stays in a stack counts once, however many checks see it; the step ends once six
// have been seen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"

namespace woodyard {

class Choppable;
class Resource;

class TreeChopTutorial : public engine::Component {
 public:
  static constexpr int kStep = 1;
  static constexpr int kFelledTrees = 2;

  engine::TransformRef tractor;
  std::vector<engine::Ref<Choppable>> tutorialTrees;
  float checkInterval = 3;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine CheckRoutine();
  float wait_ = 3;
  engine::RoutineHandle routine_;
};

class VacuumLogsTutorial : public engine::Component {
 public:
  static constexpr int kStep = 3;
  static constexpr int kStackedItems = 6;
  static constexpr const char* kClosestLog = "ClosestResourceFound";

  engine::TransformRef tractor;
  float checkInterval = 3;
  int startCount = 0;  // distinct tutorial items seen in a stack since the routine started

  const std::vector<engine::Ref<Resource>>* tutorialResources() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine CheckRoutine();
  bool Counted(const Resource* item) const;
  float wait_ = 3;
  engine::RoutineHandle routine_;
  std::vector<engine::Ref<Resource>> counted_;
};

// The tutorial's hand pointer: two sprites swapped every 0.25 s of game time while enabled.
class TutHand : public engine::Component {
 public:
  static constexpr float kFrameSeconds = 0.25f;

  engine::Ref<engine::Image> handImage;  // taken from the object in the creation step
  std::string handSprite;
  std::string handSprite2;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Animate();
  engine::RoutineHandle routine_;
};

}  // namespace woodyard
