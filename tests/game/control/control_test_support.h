// Shared fixture of the control tests: a ground box, controllables built the way the scene builds
// them (mover, input, controller, camera rig with its camera child), a main camera transform, and
// the stick.
#pragma once

#include <string>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "game/control/camera_controller.h"
#include "game/control/movement_input.h"
#include "game/control/player_controller.h"
#include "game/core/core_test_support.h"

namespace woodyard::test {

struct ControlBody {
  engine::GameObject* object = nullptr;
  engine::CharacterMover* mover = nullptr;
  MovementInput* input = nullptr;
  PlayerController* controller = nullptr;
  CameraController* rig = nullptr;
  engine::GameObject* rigCamera = nullptr;
};

class ControlTest : public GameTest {
 protected:
  ControlTest() {
    mainCamera_ = world().CreateObject("Main Camera");
    groundLayer_ = engine::Layers::NameToLayer("Ground");
  }

  // A 100 x 1 x 100 box whose top face is at `topY`.
  engine::GameObject* MakeGround(float topY = 0.0f) {
    engine::GameObject* ground = world().CreateObject("Ground");
    ground->layer = groundLayer_;
    ground->transform().SetPosition({0, topY - 0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
    return ground;
  }

  // A controllable standing at `position`, wired as in the scene; its rig is a separate root.
  ControlBody MakeBody(const std::string& name, engine::Vec3 position,
                       ControllableType type = ControllableType::Player) {
    ControlBody b;
    world().BeginBatch();
    b.object = world().CreateObject(name);
    b.object->transform().SetPosition(position);
    b.mover = b.object->AddComponent<engine::CharacterMover>();
    b.input = b.object->AddComponent<MovementInput>();
    b.controller = b.object->AddComponent<PlayerController>();
    engine::GameObject* rigObject = world().CreateObject(name + "Rig");
    b.rigCamera = world().CreateObject(name + "RigCamera", &rigObject->transform());
    b.rig = rigObject->AddComponent<CameraController>();
    b.rig->_mainCamera = mainCamera_;
    b.rig->_playerTarget = b.object;
    b.controller->type = type;
    b.controller->_cameraController = b.rig;
    b.controller->_inputReader = b.input;
    b.controller->_controller = b.mover;
    b.controller->_groundLayerMask = engine::LayerMask::Of(groundLayer_);
    world().EndBatch();
    return b;
  }

  void Stick(engine::Vec2 value) {
    world().Service<engine::InputSystem>().SetControlValue(engine::InputActionMap::kLeftStickPath,
                                                           value);
  }

  // Main camera turned `yaw` degrees about y and pitched `pitch` degrees down.
  void AimCamera(float yaw, float pitch = 0.0f) {
    mainCamera_->transform().SetEulerAngles({pitch, yaw, 0});
  }

  engine::GameObject* mainCamera_ = nullptr;
  int groundLayer_ = 0;
};

}  // namespace woodyard::test
