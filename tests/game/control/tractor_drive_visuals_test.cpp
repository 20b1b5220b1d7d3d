// The tractor's driving visuals: the wheels spin (the super set while super speed is on) and the
// wheel dust plays only while it drives, and the animator's "Speed" follows the moving flag; every
// reader of the moving flag sees this frame's stick even when it updates before the input.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/render/particle_effect.h"
#include "game/control/movement_input.h"
#include "game/control/player_controller.h"
#include "game/control/player_footsteps.h"
#include "game/control/tractor_animation_controller.h"
#include "game/control/wheel_rotator.h"
#include "game/production/saw_blade_controller.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

// Each test puts a value on the stick, steps the world a known number of frames and reads the
// result off the wheels, the dust or the animator. The fixture builds one tractor whose
// WheelRotator reads a disabled MovementInput, so the value given to SetMoveComposite stays until
// the test replaces it. The last test leaves that input alone: it builds its own readers and live
// inputs and feeds them through the world's InputSystem.
class TractorDriveVisualsTest : public test::GameTest {
 protected:
  TractorDriveVisualsTest() {
    tractor = world().CreateObject("Tractor");
    input = tractor->AddComponent<MovementInput>();
    input->SetEnabled(false);  // the stick is set by hand below
    wheels = tractor->AddComponent<WheelRotator>();
    wheels->inputReader = input;
    wheels->rotation = {360, 0, 0};
    // 360 degrees times 0.5 is 180 degrees per second, so a quarter second of driving turns a
    // wheel by 45 degrees.
    wheels->speed = 0.5f;
    for (int i = 0; i < 2; ++i) wheels->wheels.emplace_back(Wheel("Wheel"));
    for (int i = 0; i < 4; ++i) wheels->superWheels.emplace_back(Wheel("SuperWheel"));
    auto* dust = tractor->AddComponent<engine::ParticleEffect>();
    // Stopped and cleared before it is wired, so the first check of the dust starts from a silent
    // effect.
    dust->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    wheels->wheelDust = dust;
  }

  engine::GameObject* Wheel(const char* name) {
    return world().CreateObject(name, &tractor->transform());
  }
  // A rotation carries no count of whole turns, so this reads the spin only while it stays small.
  // The tests compare at 45 degrees for that reason; a longer drive would need another measure.
  static float Turned(const engine::TransformRef& wheel) {
    return engine::Quat::Angle(engine::Quat::Identity(), wheel->localRotation());
  }

  engine::GameObject* tractor = nullptr;
  MovementInput* input = nullptr;
  WheelRotator* wheels = nullptr;
};

TEST_F(TractorDriveVisualsTest, WheelsOfTheSetInUseSpinOnlyWhileDriving) {
  Frames(10);
  EXPECT_FALSE(wheels->wheelDust->isPlaying());
  EXPECT_EQ(Turned(wheels->wheels[0]), 0.0f);

  input->SetMoveComposite({0, 1});
  Seconds(0.25f);  // 180 degrees per second
  EXPECT_TRUE(wheels->wheelDust->isPlaying());
  for (const auto& w : wheels->wheels) EXPECT_NEAR(Turned(w), 45.0f, 0.5f);
  for (const auto& w : wheels->superWheels) EXPECT_EQ(Turned(w), 0.0f);

  // The swap of the two sets shows at once, with no frame stepped before the checks. The super
  // wheels then start from 0 and reach 45, while the hidden set keeps the 45 it already had.
  wheels->EnableSuperSpeed(true);
  for (const auto& w : wheels->wheels) EXPECT_FALSE(w.gameObject()->activeSelf());
  for (const auto& w : wheels->superWheels) EXPECT_TRUE(w.gameObject()->activeSelf());
  Seconds(0.25f);
  for (const auto& w : wheels->superWheels) EXPECT_NEAR(Turned(w), 45.0f, 0.5f);
  for (const auto& w : wheels->wheels) EXPECT_NEAR(Turned(w), 45.0f, 0.5f) << "left alone";

  input->SetMoveComposite({});
  Frames(1);
  // Emission is what must end within the frame; the check says nothing about particles already in
  // the air.
  EXPECT_FALSE(wheels->wheelDust->isEmitting());
  // Taken after the frame that saw the released stick, so the ten frames that follow must add
  // nothing and exact equality holds.
  const float still = Turned(wheels->superWheels[0]);
  Frames(10);
  EXPECT_EQ(Turned(wheels->superWheels[0]), still);
}

TEST_F(TractorDriveVisualsTest, AnimatorSpeedIsOneWhileDrivingElseZero) {
  auto* animator = tractor->AddComponent<engine::Animator>();
  animator->SetController({{"Speed", engine::AnimatorParameterType::Float}}, {});
  auto* anim = tractor->AddComponent<TractorAnimationController>();
  anim->inputReader = input;
  anim->animator = animator;
  // A stick pushed by only 0.3 must still give a full 1: the parameter carries the moving flag,
  // not the stick's length.
  input->SetMoveComposite({0.3f, 0});
  Frames(1);
  EXPECT_EQ(animator->GetFloat("Speed"), 1.0f);
  input->SetMoveComposite({});
  Frames(1);
  EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
}

// Readers placed before the tractor's input in the frame still see this frame's stick.
TEST_F(TractorDriveVisualsTest, ReadersCreatedBeforeTheInputSeeThisFramesStick) {
  engine::GameObject* early = world().CreateObject("EarlyReaders");
  auto* animator = early->AddComponent<engine::Animator>();
  animator->SetController({{"Speed", engine::AnimatorParameterType::Float}}, {});
  auto* anim = early->AddComponent<TractorAnimationController>();
  anim->animator = animator;
  auto* spinner = early->AddComponent<WheelRotator>();
  spinner->rotation = {360, 0, 0};
  spinner->wheels.emplace_back(Wheel("EarlyWheel"));
  auto* saw = early->AddComponent<SawBladeController>();
  saw->Activate();
  auto* steps = early->AddComponent<PlayerFootsteps>();
  auto* stepSound = early->AddComponent<engine::AudioSource>();
  stepSound->playOnAwake = false;
  stepSound->clip = engine::AudioClipRef("footsteps");
  steps->footStepSound = stepSound;
  // One input each, all updating after their reader and all reading the one stick.
  const auto lateInput = [this] {
    return world().CreateObject("LateInput")->AddComponent<MovementInput>();
  };
  // With one shared input, the first reader to ask could bring it up to date for the others.
  // Separate inputs make each reader show the result by itself.
  anim->inputReader = lateInput();
  spinner->inputReader = lateInput();
  saw->inputReader = lateInput();
  steps->inputReader = lateInput();
  steps->playerController = world().CreateObject("Worker")->AddComponent<PlayerController>();
  // The inputs settle with the stick at rest, so the push below is new in the single frame that
  // follows it.
  Frames(2);

  world().Service<engine::InputSystem>().SetControlValue(engine::InputActionMap::kLeftStickPath,
                                                         engine::Vec2{0, 1});
  // Exactly one frame: a reader working from the previous frame's flag would still report standing
  // still here, and a second frame would hide that.
  Frames(1);
  EXPECT_EQ(animator->GetFloat("Speed"), 1.0f);
  // The speed is left at its default here, so only the fact of turning is checked, not the angle.
  EXPECT_GT(Turned(spinner->wheels[0]), 0.0f);
  EXPECT_TRUE(saw->isRotating);
  EXPECT_TRUE(steps->isMoving);

  world().Service<engine::InputSystem>().SetControlValue(engine::InputActionMap::kLeftStickPath,
                                                         engine::Vec2{});
  // The release gets one frame as well, since a late reader would still report moving.
  Frames(1);
  EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
  EXPECT_FALSE(saw->isRotating);
  EXPECT_FALSE(steps->isMoving);
}

}  // namespace
}  // namespace woodyard
