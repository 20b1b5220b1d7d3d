// LimbSwing: limbs swing with the animator's speed, legs against each other and each arm against
// its leg, no further than maxAngle, and hang straight again once the figure stops.
#include "engine/anim/limb_swing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A local x rotation as a signed angle in degrees.
float SwingOf(const GameObject* limb) {
  float x = limb->transform().localEulerAngles().x;
  return x > 180.0f ? x - 360.0f : x;
}

class LimbSwingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.BeginBatch();
    GameObject* worker = world_.CreateObject("Worker");
    animator_ = worker->AddComponent<Animator>();
    animator_->parameters = {{"MoveSpeed", AnimatorParameterType::Float, 0, 0, false}};
    for (GameObject*& limb : limbs_) {
      limb = world_.CreateObject("Limb");
      limb->transform().SetParent(&worker->transform());
    }
    swing_ = worker->AddComponent<LimbSwing>();
    swing_->animator = animator_;
    swing_->leftArm = limbs_[0];
    swing_->rightArm = limbs_[1];
    swing_->leftLeg = limbs_[2];
    swing_->rightLeg = limbs_[3];
    world_.EndBatch();
  }

  void Run(float seconds, float* widest = nullptr) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      world_.Step(kDt);
      if (widest) *widest = std::max(*widest, std::fabs(SwingOf(limbs_[2])));
    }
  }

  World world_;
  Animator* animator_ = nullptr;
  LimbSwing* swing_ = nullptr;
  GameObject* limbs_[4] = {};
};

TEST_F(LimbSwingTest, SwingGrowsWithSpeedInOppositePairsAndStopsAtRest) {
  Run(0.5f);
  for (const GameObject* limb : limbs_) EXPECT_NEAR(SwingOf(limb), 0.0f, 1e-3f) << "standing";

  animator_->SetFloat("MoveSpeed", 1.0f);
  float walk = 0;
  Run(2.0f, &walk);
  animator_->SetFloat("MoveSpeed", 6.0f);
  float run = 0;
  Run(2.0f, &run);
  EXPECT_GT(walk, 5.0f);
  EXPECT_GT(run, walk + 10.0f) << "a faster figure swings wider";
  EXPECT_LE(run, swing_->maxAngle + 0.01f);

  // Mid-stride: the legs mirror each other and each arm mirrors its leg.
  EXPECT_GT(std::fabs(SwingOf(limbs_[2])) + std::fabs(SwingOf(limbs_[3])), 0.1f);
  EXPECT_NEAR(SwingOf(limbs_[2]), -SwingOf(limbs_[3]), 0.01f);
  EXPECT_NEAR(SwingOf(limbs_[0]), -SwingOf(limbs_[2]), 0.01f);
  EXPECT_NEAR(SwingOf(limbs_[1]), -SwingOf(limbs_[3]), 0.01f);

  animator_->SetFloat("MoveSpeed", 0.0f);
  Run(1.0f);
  EXPECT_LT(swing_->amplitude(), 0.5f);
  for (const GameObject* limb : limbs_) EXPECT_NEAR(SwingOf(limb), 0.0f, 0.5f) << "stopped";
}

TEST_F(LimbSwingTest, WithoutAnAnimatorOrLimbsNothingMoves) {
  swing_->leftArm = nullptr;  // a missing limb is skipped
  swing_->animator = nullptr;
  Run(0.5f);
  for (const GameObject* limb : limbs_) EXPECT_NEAR(SwingOf(limb), 0.0f, 1e-3f);
  EXPECT_EQ(swing_->amplitude(), 0.0f);
}

}  // namespace
}  // namespace engine
