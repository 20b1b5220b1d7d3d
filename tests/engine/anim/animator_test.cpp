// Animator: declared parameters by name and id, ignoring undeclared ones, triggers, and layers.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using Type = AnimatorParameterType;

// Checks an Animator through its public calls, with parameters and layers filled in by code
// instead of a scene file. SetUp declares one parameter of each type and two layers inside a
// batch, so they are in place when Awake runs. The tests then set and read values by name or
// hashed id, and step the world where an evaluation is needed to consume triggers. Misuse is
// expected to log a line and carry on, which LogCapture counts.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.BeginBatch();  // the scene sets the declaration before Awake
    animator_ = world_.CreateObject("Worker")->AddComponent<Animator>();
    // After the name and type come the float, int and bool defaults. The slot that matches the
    // type is the one that counts: Speed starts at 0.5 and Tool at 2.
    animator_->parameters = {
        {"Speed", Type::Float, 0.5f, 0, false},
        {"Tool", Type::Int, 0, 2, false},
        {"Carry", Type::Bool, 0, 0, true},
        {"Chop", Type::Trigger, 0, 0, false},
    };
    // A layer's position here is its index, so Carry is layer 1 and starts at weight 0.
    animator_->layers = {{"Base Layer", 1}, {"Carry", 0}};
    world_.EndBatch();
  }

  World world_;
  // Owned by its object in world_, so it must not be used after the world is gone.
  Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, DeclaredParametersStartAtTheirDefaultsAndTakeNamesOrIds) {
  Animator& a = *animator_;
  EXPECT_EQ(a.GetFloat("Speed"), 0.5f);
  EXPECT_EQ(a.GetInteger("Tool"), 2);
  EXPECT_TRUE(a.GetBool("Carry"));

  static const int kSpeed = Animator::StringToHash("Speed");
  a.SetFloat(kSpeed, 3.0f);
  EXPECT_EQ(a.GetFloat("Speed"), 3.0f);
  a.SetInteger("Tool", 4);
  EXPECT_EQ(a.GetInteger(Animator::StringToHash("Tool")), 4);
  a.SetBool("Carry", false);
  EXPECT_FALSE(a.GetBool("Carry"));
  // Ids are case-sensitive, just as a changed letter case makes a different name.
  EXPECT_NE(Animator::StringToHash("Speed"), Animator::StringToHash("speed"));
}

TEST_F(AnimatorTest, UndeclaredOrMistypedParametersAreIgnoredWithOneLineEach) {
  Animator& a = *animator_;
  LogCapture capture;
  for (int i = 0; i < 3; ++i) {
    a.SetFloat("Run", 1.0f);
    a.SetBool("Speed", true);  // declared, but a Float
    a.SetTrigger("Jump");
  }
  EXPECT_EQ(a.GetFloat("Run"), 0.0f);
  EXPECT_EQ(a.GetFloat("Speed"), 0.5f) << "a mistyped set leaves the value alone";
  EXPECT_FALSE(a.GetBool("Speed"));
  EXPECT_FALSE(a.HasParameter("Run"));
  EXPECT_EQ(capture.Count("'Run' does not exist"), 1);
  EXPECT_EQ(capture.Count("'Speed' is a Float, not a Bool"), 1);
  EXPECT_EQ(capture.Count("'Jump' does not exist"), 1);
  // Nine bad sets in the loop and the bad reads after it still log three lines in total, one per
  // problem.
  EXPECT_EQ(capture.Lines().size(), 3u);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilTheNextEvaluationConsumesIt) {
  Animator& a = *animator_;
  a.SetTrigger("Chop");
  a.SetTrigger("Chop");  // setting twice is still one firing
  EXPECT_TRUE(a.IsTriggerSet("Chop"));
  world_.Step(1.0f / 60);
  EXPECT_FALSE(a.IsTriggerSet("Chop"));
  EXPECT_EQ(a.TriggerFireCount("Chop"), 1);

  a.SetTrigger("Chop");
  a.ResetTrigger("Chop");
  world_.Step(1.0f / 60);
  EXPECT_EQ(a.TriggerFireCount("Chop"), 1) << "a reset trigger never fires";

  // A disabled animator does not evaluate, so its trigger waits.
  a.SetTrigger("Chop");
  a.SetEnabled(false);
  world_.Step(1.0f / 60);
  EXPECT_TRUE(a.IsTriggerSet("Chop"));
  a.SetEnabled(true);
  world_.Step(1.0f / 60);
  // The count goes from 1 to 2: the waiting trigger fires once when the animator evaluates again,
  // and the disabled step adds nothing.
  EXPECT_EQ(a.TriggerFireCount("Chop"), 2);
}

TEST_F(AnimatorTest, LayersByNameAndWeight) {
  Animator& a = *animator_;
  ASSERT_EQ(a.layerCount(), 2);
  EXPECT_EQ(a.GetLayerIndex("Carry"), 1);
  EXPECT_EQ(a.GetLayerIndex("Base Layer"), 0);
  EXPECT_EQ(a.GetLayerIndex("Missing"), -1);
  EXPECT_EQ(a.GetLayerIndex(""), -1);
  EXPECT_EQ(a.GetLayerWeight(1), 0.0f);

  a.SetLayerWeight(a.GetLayerIndex("Carry"), 0.75f);
  EXPECT_EQ(a.GetLayerWeight(1), 0.75f);
  a.SetLayerWeight(1, 2.0f);
  // Weights are clamped, so 2.0 is stored as 1.
  EXPECT_EQ(a.GetLayerWeight(1), 1.0f);

  LogCapture capture;
  a.SetLayerWeight(a.GetLayerIndex("Missing"), 1.0f);  // the usual unchecked call
  EXPECT_EQ(a.GetLayerWeight(-1), 0.0f);
  EXPECT_EQ(a.GetLayerWeight(5), 0.0f);
  // Both the set and the read used layer -1, yet it is reported once.
  EXPECT_EQ(capture.Count("no layer -1"), 1);

  a.Play("Chopping", 1);
  EXPECT_EQ(a.currentState(1), "Chopping");
  // Play affects the layer it is given and leaves layer 0 without a state.
  EXPECT_EQ(a.currentState(0), "");
}

TEST(AnimatorDefaultsTest, WithoutADeclarationThereIsOneBaseLayerAndNoParameters) {
  World world;
  Animator* a = world.CreateObject("Plain")->AddComponent<Animator>();
  EXPECT_EQ(a->layerCount(), 1);
  EXPECT_EQ(a->GetLayerName(0), "Base Layer");
  EXPECT_EQ(a->GetLayerWeight(0), 1.0f);

  a->SetController({{"Open", Type::Bool, 0, 0, false}}, {});
  a->SetBool("Open", true);
  EXPECT_TRUE(a->GetBool("Open"));
  // The controller is replaced whole: Open was true and falls back to its default. Doors gets
  // index 0, so no base layer is put in front of a list that has layers.
  a->SetController({{"Open", Type::Bool, 0, 0, false}}, {{"Doors", 0.5f}});
  EXPECT_FALSE(a->GetBool("Open")) << "a new controller starts from its defaults";
  EXPECT_EQ(a->GetLayerIndex("Doors"), 0);
}

}  // namespace
}  // namespace engine
