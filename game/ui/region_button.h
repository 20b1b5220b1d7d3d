// RegionButton: a region on the map. Clicking the current region nudges its marker; a locked
// region nudges its lock; an open one is loaded by build index behind the loading panel, its
// activation held for 4 s of real time whatever the game's time scale.
//
// One region load at a time: while a load is held, further clicks on any region button start
// nothing (the scene that owns the buttons is about to be replaced).
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace woodyard {

class PricedLockedObject;

class RegionButton : public engine::Component {
 public:
  static constexpr float kActivationHold = 4.0f;  // seconds of real time
  static constexpr const char* kLoadingPlacement = "Mrec_loading";

  int sceneIndex = -1;
  engine::Ref<engine::GameObject> lockParent;
  engine::Ref<engine::GameObject> lockIcon;
  engine::Ref<engine::GameObject> arrow;
  engine::Ref<PricedLockedObject> lockedObject;  // optional: the region's lock
  std::string analyticEvent;
  engine::Ref<engine::GameObject> loadingPanel;
  std::shared_ptr<engine::AsyncOperation> sceneLoadOperation;

  void Start() override;
  void OnClick();

  // True while some region button's load is being held or activated.
  static bool IsLoading();

 private:
  static int ActiveBuildIndex();
  void LoadRegion();
  void Punch(engine::GameObject* target);

  // The button whose load is under way; it dies with the scene the load replaces.
  static inline engine::Ref<RegionButton> loadingButton;
};

}  // namespace woodyard
