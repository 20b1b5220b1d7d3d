// Camera: which camera is main, and the mapping between world points and screen pixels.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/core/world.h"

namespace engine {
namespace {

constexpr float kTol = 1e-3f;

class CameraTest : public ::testing::Test {
 protected:
  // The screen size is shared static state, so each test sets it and TearDown resets it. 1000 by
  // 500 gives an aspect of 2 and a centre at (500, 250), which the expected pixels below rely on.
  void SetUp() override { Screen::SetSize(1000, 500); }
  void TearDown() override { Screen::Reset(); }

  Camera* MakeCamera(const char* name, const char* tag = "Untagged") {
    GameObject* o = world_.CreateObject(name);
    // The tag is set before the camera is added, so the component already finds it in place when
    // it is enabled.
    o->tag = tag;
    return o->AddComponent<Camera>();
  }

  World world_;
};

TEST_F(CameraTest, MainIsTheEnabledTaggedCameraElseTheFirstEnabled) {
  // With no camera in the world the result is null, so callers have to check it.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("First");
  Camera* second = MakeCamera("Second");
  EXPECT_EQ(Camera::main(), first) << "no tag: the first enabled";

  Camera* tagged = MakeCamera("Tagged", Camera::kMainCameraTag);
  EXPECT_EQ(Camera::main(), tagged) << "the tag wins over enable order";

  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  tagged->SetEnabled(true);
  tagged->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), first) << "an inactive object's camera does not count";
  tagged->gameObject().SetActive(true);

  world_.Destroy(&tagged->gameObject());
  EXPECT_EQ(Camera::main(), first) << "gone as soon as destroy is asked";
  // Lets the pending destroy finish before the next camera is removed.
  world_.Step(1.0f / 60);
  world_.Destroy(&first->gameObject());
  world_.Step(1.0f / 60);
  EXPECT_EQ(Camera::main(), second);
  // The list must shrink with the destroyed cameras, leaving just the second one.
  ASSERT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, WorldToScreenPointOfPointsInFront) {
  Camera* cam = MakeCamera("Cam", Camera::kMainCameraTag);
  cam->fieldOfView = 90;  // tan(45) = 1: the view spans +-depth vertically, +-2 depth across
  cam->transform().SetPosition({0, 10, 0});
  cam->transform().SetRotation(Quat::Euler(90, 0, 0));  // looking straight down, up = +z
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);

  // Looking down from y = 10, depth is 10 - y. Pixel x is 500 + 500 * x / (2 * depth) and pixel y
  // is 250 + 250 * z / depth. For (-5, 0, -2.5) that gives 500 - 125 = 375 and 250 - 62.5 = 187.5.
  // For (5, 5, 0) the depth is 5, so x is 500 + 250 = 750.
  struct Case {
    const char* what;
    Vec3 world;
    Vec3 screen;
  } cases[] = {
      {"centre of view", {0, 0, 0}, {500, 250, 10}},
      {"right edge", {20, 0, 0}, {1000, 250, 10}},
      {"top edge is +z", {0, 0, 10}, {500, 500, 10}},
      {"halfway down-left", {-5, 0, -2.5f}, {375, 187.5f, 10}},
      {"closer point moves further out", {5, 5, 0}, {750, 250, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, kTol);
    EXPECT_NEAR(s.y, c.screen.y, kTol);
    EXPECT_NEAR(s.z, c.screen.z, kTol);
    // The matrices the client draws with agree with the direct mapping.
    Vec3 ndc = (cam->projectionMatrix() * cam->viewMatrix()).MultiplyPoint(c.world);
    // Normalised coordinates run from -1 to 1, so the right edge, 1, becomes (1 + 1) * 0.5 * 1000
    // = 1000 pixels.
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 1000, c.screen.x, 0.05f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * 500, c.screen.y, 0.05f);
    // And back again.
    Vec3 w = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(w.x, c.world.x, kTol);
    EXPECT_NEAR(w.y, c.world.y, kTol);
    EXPECT_NEAR(w.z, c.world.z, kTol);
  }
  EXPECT_LT(cam->WorldToScreenPoint({0, 20, 0}).z, 0) << "behind the camera: negative depth";
}

TEST_F(CameraTest, ScreenPointToRayPassesThroughTheWorldPointUnderIt) {
  Camera* cam = MakeCamera("Cam");
  cam->transform().SetPosition({3, 8, -6});
  cam->transform().LookAt({0, 0, 0});
  Vec3 target{1.5f, 0, 2};
  Vec3 screen = cam->WorldToScreenPoint(target);
  CameraRay ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
  EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, kTol);
  // The direction has unit length, so the dot product is the distance along the ray to the point
  // nearest the target. If that point is the target, the ray passes through it.
  float along = Vec3::Dot(target - ray.origin, ray.direction);
  EXPECT_NEAR(Vec3::Distance(ray.GetPoint(along), target), 0.0f, 1e-3f);
  // The ray starts near the near plane, not at the camera. Off the view axis that plane is a
  // little farther away than nearClipPlane, hence the wide margin.
  EXPECT_NEAR(Vec3::Distance(ray.origin, cam->transform().position()), cam->nearClipPlane, 0.2f);
}

}  // namespace
}  // namespace engine
