// Camera rig: the lagged follow, the placement of the rig camera and the camera axes.
#include "game/control/camera_controller.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/time.h"

#include "game/core/core_test_support.h"

namespace woodyard::test {
namespace {

using engine::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraControllerTest : public GameTest {
 protected:
  CameraControllerTest() {
    camera_ = world().CreateObject("Main Camera");
    target_ = world().CreateObject("Target");
    world().BeginBatch();
    rigObject_ = world().CreateObject("Rig");
    rigCamera_ = world().CreateObject("RigCamera", &rigObject_->transform());
    rig_ = rigObject_->AddComponent<CameraController>();
    rig_->_mainCamera = camera_;
    rig_->_playerTarget = target_;
    world().EndBatch();
  }

  engine::GameObject* camera_;
  engine::GameObject* target_;
  engine::GameObject* rigObject_;
  engine::GameObject* rigCamera_;
  CameraController* rig_;
};

TEST_F(CameraControllerTest, StartSnapsToTargetAndPlacesTheRigCameraBehind) {
  target_->transform().SetPositionAndRotation({2, 0, 1}, engine::Quat::Euler(0, 90, 0));
  rig_->_cameraDistance = 8;
  rig_->_cameraHeightOffset = 6;
  rig_->_cameraHorizontalOffset = 1;
  rig_->_cameraTiltOffset = 40;
  rig_->_positionalCameraLag = 1000;  // hardly moves in the first frame
  Frames(1);
  EXPECT_EQ(rig_->_rigCamera.get(), &rigCamera_->transform());
  ExpectNear(rigCamera_->transform().localPosition(), {1, 6, -8});
  EXPECT_NEAR(rigCamera_->transform().localEulerAngles().x, 40, 1e-3f);
  ExpectNear(rigObject_->transform().position(), {2, 0, 1}, 1e-3f);
  // The per-frame step gives the rig the world orientation, whatever the target's.
  ExpectNear(rigObject_->transform().forward(), {0, 0, 1});

  // Offsets edited in play take effect on the next frame.
  rig_->_cameraDistance = 3;
  Frames(1);
  EXPECT_NEAR(rigCamera_->transform().localPosition().z, -3, 1e-5f);
}

TEST_F(CameraControllerTest, FollowsAJumpingTargetWithTheLag) {
  Frames(1);  // start at the origin
  target_->transform().SetPosition({3, 0, 0});
  Frames(1);
  // Default lag 1 at 60 frames per second covers a third of the distance.
  ExpectNear(rigObject_->transform().position(), {1, 0, 0});
  Frames(1);
  ExpectNear(rigObject_->transform().position(), {5.0f / 3.0f, 0, 0});
  Frames(60);
  ExpectNear(rigObject_->transform().position(), {3, 0, 0}, 1e-3f);
  ExpectNear(rig_->_lastPosition, {3, 0, 0}, 1e-3f);
}

TEST_F(CameraControllerTest, InactiveRigKeepsItsPositionAndPicksUpFromThere) {
  Frames(1);
  rigObject_->SetActive(false);
  target_->transform().SetPosition({6, 0, 0});
  Frames(5);
  ExpectNear(rigObject_->transform().position(), {0, 0, 0});
  rigObject_->SetActive(true);
  Frames(1);
  ExpectNear(rigObject_->transform().position(), {2, 0, 0});
}

TEST(CameraLagFactor, CoversTheShareOfTheDistanceOrArrivesAtOnce) {
  constexpr float kDt = 1.0f / 60.0f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float lag;
    float dt;
    float factor;
  } cases[] = {
      {1.0f, kDt, 1.0f / 3.0f},
      {2.0f, kDt, 1.0f / 6.0f},
      {20.0f * kDt, kDt, 1.0f},  // lag of at most 20 dt: one frame
      {0.1f, kDt, 1.0f},
      {1.0f, 0.0f, 0.0f},  // time stands still
      {inf, kDt, 0.0f},
      // No lag at all, never a NaN or a rig that stops following.
      {0.0f, kDt, 1.0f},
      {0.0f, 0.0f, 1.0f},
      {-1.0f, kDt, 1.0f},
      {nan, kDt, 1.0f},
      {1e-30f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const float f = CameraController::LagFactor(c.lag, c.dt);
    EXPECT_TRUE(std::isfinite(f)) << "lag " << c.lag << " dt " << c.dt;
    EXPECT_NEAR(f, c.factor, 1e-6f) << "lag " << c.lag << " dt " << c.dt;
  }
}

TEST_F(CameraControllerTest, ZeroLagFollowsAtOnceWithoutNaN) {
  rig_->_positionalCameraLag = 0;
  rig_->_rotationalCameraLag = 0;
  Frames(1);
  target_->transform().SetPosition({4, 1, -2});
  Frames(1);
  ExpectNear(rigObject_->transform().position(), {4, 1, -2});
  engine::Time::SetTimeScale(0);
  target_->transform().SetPosition({5, 1, -2});
  Frames(1);
  engine::Time::SetTimeScale(1);
  const Vec3 p = rigObject_->transform().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_TRUE(std::isfinite(rig_->_newAngleY));
}

TEST_F(CameraControllerTest, CameraAxesComeFromTheMainCamera) {
  camera_->transform().SetPositionAndRotation({1, 10, -4}, engine::Quat::Euler(30, 90, 0));
  ExpectNear(rig_->GetCameraPosition(), {1, 10, -4});
  const Vec3 forward = rig_->GetCameraForward();
  EXPECT_NEAR(forward.y, -0.5f, 1e-4f);
  ExpectNear(rig_->GetCameraForwardZeroedY(), {forward.x, 0, forward.z});
  ExpectNear(rig_->GetCameraForwardZeroedYNormalised(), {1, 0, 0});
  ExpectNear(rig_->GetCameraRightZeroedYNormalised(), {0, 0, -1});
  EXPECT_NEAR(rig_->GetCameraTiltX(), 30, 1e-3f);

  // Looking up reads as a tilt near 360, not a negative angle.
  camera_->transform().SetEulerAngles({-20, 0, 0});
  EXPECT_NEAR(rig_->GetCameraTiltX(), 340, 1e-3f);

  // Straight down there is no horizontal forward.
  camera_->transform().SetEulerAngles({90, 0, 0});
  EXPECT_EQ(rig_->GetCameraForwardZeroedYNormalised(), Vec3{});
  ExpectNear(rig_->GetCameraRightZeroedYNormalised(), {1, 0, 0});
}

}  // namespace
}  // namespace woodyard::test
