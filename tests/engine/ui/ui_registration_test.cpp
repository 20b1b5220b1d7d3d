// UI and input registration: every scene-facing type is found under its name, and fields written
// through the registry reach the components (enums by name, animation clips as structs).
#include "engine/ui/ui_registration.h"

#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "engine/input/input_registration.h"
#include "engine/input/on_screen_control.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_animation.h"
#include "ui_test_support.h"

namespace engine {
namespace {

// Looks component types up by name in the registry, creates them on objects under a canvas, writes
// JSON fields through their type info and then inspects the typed component. Registration runs
// once for the whole suite because the registry is shared through a static accessor, while the
// world and canvas are new for each test. Methods and readable properties are reached by name
// through the same type info.
class UiRegistrationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterUiComponents();
    RegisterInputComponents();
  }
  // Adds the registered type to a new object under the canvas and writes `fields` into it.
  Component* Make(const char* type, const Json& fields) {
    const ComponentTypeInfo* info = ComponentRegistry::Get().Find(type);
    // The ASSERT macros need a function returning void, so a missing type is recorded with EXPECT
    // and the null result is left for the caller's own check.
    EXPECT_NE(info, nullptr) << type;
    if (!info || !info->create) return nullptr;
    GameObject* o = world.CreateObject(type, &root.transform());
    Component* c = o->AttachComponent(info->create());
    // Fields are written one by one in the object's iteration order, so a setter that depends on
    // another field sees only those already written.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      std::string error;
      EXPECT_TRUE(info->WriteField(*c, it.key(), it.value(), error)) << it.key() << ": " << error;
    }
    return c;
  }
  World world;
  GameObject& root = testing_ui::MakeCanvas(world, "Canvas")->gameObject();
};

TEST_F(UiRegistrationTest, SceneNamesAndFieldsReachTheComponents) {
  auto* rt = dynamic_cast<RectTransform*>(
      Make("RectTransform", {{"anchorMin", {0, 1}}, {"sizeDelta", {20, 30}}}));
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchorMin, (Vec2{0, 1}));
  EXPECT_EQ(rt->sizeDelta, (Vec2{20, 30}));

  auto* image = dynamic_cast<Image*>(
      Make("Image", {{"sprite", "coin"}, {"imageType", "Filled"}, {"fillAmount", 0.5}}));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->type, ImageType::Filled);
  EXPECT_EQ(image->fillAmount, 0.5f);

  // `maxValue` precedes `value` both as listed and alphabetically, so the upper bound is 10 by the
  // time 12 is written.
  auto* slider = dynamic_cast<Slider*>(
      Make("Slider", {{"minValue", 0}, {"maxValue", 10}, {"wholeNumbers", true}, {"value", 12}}));
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->value, 10.0f);  // written through SetValue, so clamped

  auto* stick = dynamic_cast<OnScreenControl*>(
      Make("OnScreenControl", {{"controlPath", "<Gamepad>/leftStick"}}));
  ASSERT_NE(stick, nullptr);
  EXPECT_EQ(stick->controlPath, "<Gamepad>/leftStick");

  // An empty object writes no fields, so this checks only that the names are registered and can be
  // created.
  for (const char* name : {"Canvas", "Text", "Button", "CanvasGroup", "ScrollView"}) {
    EXPECT_NE(Make(name, Json::object()), nullptr) << name;
  }
}

TEST_F(UiRegistrationTest, AnimationsLoadAsClipsAndPlayThroughMethods) {
  auto* anim = dynamic_cast<UiAnimation*>(
      Make("UiAnimation",
           {{"animations",
             {{{"id", "SlideIn"},
               {"kind", "SlideFrom"},
               {"offset", {0, -100}},
               {"duration", 0.2},
               {"ease", "OutBack"}},
              {{"id", "ScaleAnim"}, {"kind", "Scale"}, {"from", {0, 0, 0}}, {"to", {1, 1, 1}}}}}}));
  ASSERT_NE(anim, nullptr);
  ASSERT_EQ(anim->animations.size(), 2u);
  EXPECT_EQ(anim->animations[0].kind, UiAnimationKind::SlideFrom);
  EXPECT_EQ(anim->animations[0].ease, "OutBack");
  EXPECT_EQ(anim->animations[1].to, (Vec3{1, 1, 1}));

  const ComponentTypeInfo* info = ComponentRegistry::Get().Find("UiAnimation");
  std::string error;
  ASSERT_TRUE(info->InvokeMethod(*anim, "DORestartById", Json::array({"ScaleAnim"}), error))
      << error;
  // Read before any world step: the clip counts as playing as soon as the method returns.
  EXPECT_EQ(info->ReadField(*anim, "isPlaying"), Json(true));

  std::string bad;
  // `Spin` names no animation kind, and the error text has to carry the bad value.
  EXPECT_FALSE(info->WriteField(*anim, "animations", Json::array({{{"kind", "Spin"}}}), bad));
  EXPECT_NE(bad.find("Spin"), std::string::npos) << bad;
  EXPECT_EQ(anim->animations.size(), 2u);  // a failed write keeps what was there
}

}  // namespace
}  // namespace engine
