// ControlSwitcher: keeps exactly one controllable (the worker or the tractor) in control, swaps
// the worker's walking and seated models, snaps the worker or the tractor to its reset target,
// slides the tractor's tool buttons in and out (hiding them while the tractor drives), and moves
// the tutorial on when the player first gets into and out of the tractor.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/control/controllable.h"

namespace woodyard {

class MovementInput;
class ResetTransform;

// One entry of the scene's list of controllables.
struct ControllableData {
  ControllableType type = ControllableType::Player;
  engine::Ref<Controllable> controllable;
};

class ControlSwitcher : public engine::Component {
 public:
  ControllableType defaultControllableType = ControllableType::Player;
  std::vector<ControllableData> controllables;
  // Filled from `controllables` at creation, in list order (the order the start step walks).
  std::vector<std::pair<ControllableType, engine::Ref<Controllable>>> controllableDictionary;
  engine::Ref<Controllable> currentControllable;

  engine::Ref<engine::GameObject> entrance;
  engine::Ref<engine::GameObject> exit;
  engine::Ref<engine::GameObject> playerModel;
  engine::Ref<engine::GameObject> tractorPlayerModel;
  engine::Ref<ResetTransform> playerResetTransform;
  engine::Ref<ResetTransform> tractorResetTransform;
  engine::TransformRef tractorButtons;  // carries the "SlideIn" / "SlideOut" animations
  engine::Ref<MovementInput> tractorInput;
  // The tractor's tool manager: any component that is a DefaultToolSelector.
  engine::Ref<engine::Component> tractorToolsManager;

  void SwithControlToTractor();
  void SwithControlToPlayer(bool doReset);
  void SetControllable(ControllableType type);
  // Null when no controllable of that type is registered.
  Controllable* GetControllable(ControllableType type) const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
  void RestartButtonsAnimation(const char* id);
};

}  // namespace woodyard
