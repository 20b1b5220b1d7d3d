// Animator declarations read from a scene file.
#include "engine/anim/anim_registration.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Passes Animator components written as scene JSON through SceneLoader and checks what comes out.
// SetUp registers the component types first, so that the loader can find "Animator" by name. Load
// then wraps one component's JSON in a scene with a single object, Worker, and loads it into the
// fixture's world. One test reads the resulting Animator directly and through its registry entry;
// the other expects the load to fail and reads the reason from the log.
class AnimRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAnimComponents(); }
  bool Load(const std::string& animator) {
    std::string text = R"({ "name": "Anim", "objects": [ { "name": "Worker", "components": [ )" +
                       animator + " ] } ] }";
    return SceneLoader::LoadJson(world_, world_.activeScene(), Json::parse(text), "anim.json");
  }
  World world_;
};

TEST_F(AnimRegistrationTest, DeclarationComesFromTheSceneFields) {
  ASSERT_TRUE(Load(R"({ "type": "Animator",
      "parameters": [ { "name": "Speed", "type": "Float", "default": 1.5 },
                      { "name": "Tool", "type": "Int", "default": 2 },
                      { "name": "Carry", "type": "Bool", "default": true },
                      { "name": "Chop", "type": "Trigger" } ],
      "layers": [ { "name": "Base Layer" }, { "name": "Carry", "weight": 0 } ] })"));
  auto* a = world_.FindObject("Worker")->GetComponent<Animator>();
  EXPECT_EQ(a->GetFloat("Speed"), 1.5f);
  EXPECT_EQ(a->GetInteger("Tool"), 2);
  EXPECT_TRUE(a->GetBool("Carry"));
  EXPECT_TRUE(a->HasParameter("Chop"));
  EXPECT_EQ(a->GetLayerIndex("Carry"), 1);
  EXPECT_EQ(a->GetLayerWeight(1), 0.0f);

  // From here the component is driven by method name with JSON arguments, so 1 and 0.5 must
  // convert to the layer index and the float weight.
  const ComponentTypeInfo* type = ComponentRegistry::Get().Find("Animator");
  std::string error;
  ASSERT_TRUE(type->InvokeMethod(*a, "SetTrigger", Json::array({"Chop"}), error)) << error;
  EXPECT_TRUE(a->IsTriggerSet("Chop"));
  ASSERT_TRUE(type->InvokeMethod(*a, "SetLayerWeight", Json::array({1, 0.5}), error)) << error;
  EXPECT_EQ(a->GetLayerWeight(1), 0.5f);
  // 1.5 has an exact binary form, so it survives the trip through float and plain JSON equality is
  // enough.
  EXPECT_EQ(type->ReadField(*a, "parameters")->at(0),
            (Json{{"name", "Speed"}, {"type", "Float"}, {"default", 1.5}}));
}

TEST_F(AnimRegistrationTest, MalformedParametersFailTheLoadWithAReason) {
  struct Case {
    const char* parameter;
    // A piece of the expected log text, matched as a substring.
    const char* reason;
  } cases[] = {
      {R"({ "type": "Float" })", "needs a name"},
      {R"({ "name": "Speed", "type": "Double" })", "Double"},
      {R"({ "name": "Carry", "type": "Bool", "default": 1 })", "does not fit"},
      {R"({ "name": "Chop", "type": "Trigger", "default": true })", "does not fit"},
      {R"({ "name": "Speed", "kind": "Float" })", "unknown key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    // Start from a reset scene so that no case depends on what an earlier one left behind.
    world_.ResetActiveScene();
    LogCapture capture;
    EXPECT_FALSE(
        Load(std::string(R"({ "type": "Animator", "parameters": [ )") + c.parameter + " ] }"));
    EXPECT_TRUE(capture.Contains(c.reason));
    // The log must also name the field, or the reason alone would not say where in the component
    // the mistake is.
    EXPECT_TRUE(capture.Contains("parameters"));
  }
}

}  // namespace
}  // namespace engine
