// Field of view: the table read at start, the glide on a setting change, out-of-range settings and
// the listener across disable and enable.
#include "game/control/virtual_cam_fov.h"

#include <gtest/gtest.h>

#include "engine/render/virtual_camera.h"
#include "engine/storage/preferences.h"
#include "game/core/core_test_support.h"
#include "game/core/settings_panel.h"

namespace woodyard::test {
namespace {

class VirtualCamFOVTest : public GameTest {
 protected:
  void Build() {
    world().BeginBatch();
    engine::GameObject* camera = world().CreateObject("RigCamera");
    lens_ = camera->AddComponent<engine::VirtualCamera>();
    fov_ = world().CreateObject("CameraSettings")->AddComponent<VirtualCamFOV>();
    fov_->fovValues = {50, 60, 70};
    fov_->virtualCam = lens_;
    world().EndBatch();
    Frames(1);
  }

  engine::VirtualCamera* lens_ = nullptr;
  VirtualCamFOV* fov_ = nullptr;
};

TEST_F(VirtualCamFOVTest, StartTakesTheTableValueOfTheSetting) {
  SettingsPanel::SetCameraVal(CameraFOV::Low);
  Build();
  EXPECT_EQ(lens_->fieldOfView, 70.0f);
}

TEST_F(VirtualCamFOVTest, SettingChangeGlidesOverHalfASecond) {
  Build();  // default setting Med
  ASSERT_EQ(lens_->fieldOfView, 60.0f);
  SettingsPanel::SetCameraVal(CameraFOV::High);
  Frames(15);  // a quarter second
  EXPECT_LT(lens_->fieldOfView, 60.0f);
  EXPECT_GT(lens_->fieldOfView, 50.0f);
  // The default ease (out-quad) has covered more than half by halfway.
  EXPECT_LT(lens_->fieldOfView, 55.0f);
  Frames(16);
  EXPECT_FLOAT_EQ(lens_->fieldOfView, 50.0f);
}

TEST_F(VirtualCamFOVTest, StoredSettingOutsideTheTableIsClamped) {
  struct Case {
    int stored;
    float fov;
  } cases[] = {{7, 70}, {3, 70}, {-2, 50}, {1, 60}};
  for (const Case& c : cases) {
    engine::Preferences::SetInt(SettingsPanel::kCameraKey, c.stored);
    Build();
    EXPECT_EQ(lens_->fieldOfView, c.fov) << c.stored;
  }
}

TEST_F(VirtualCamFOVTest, ShortTableIsLoggedNotRead) {
  world().BeginBatch();
  lens_ = world().CreateObject("RigCamera")->AddComponent<engine::VirtualCamera>();
  fov_ = world().CreateObject("CameraSettings")->AddComponent<VirtualCamFOV>();
  fov_->fovValues = {50};
  fov_->virtualCam = lens_;
  world().EndBatch();
  SettingsPanel::SetCameraVal(CameraFOV::Low);
  Frames(1);
  EXPECT_EQ(lens_->fieldOfView, 60.0f);  // untouched
  EXPECT_TRUE(log_.Contains("has no field of view for camera setting 2"));
}

TEST_F(VirtualCamFOVTest, ListenerSurvivesDisableAndEnable) {
  Build();
  fov_->SetEnabled(false);
  EXPECT_FALSE(SettingsPanel::OnCameraValChange.HasOwner(fov_));
  SettingsPanel::SetCameraVal(CameraFOV::Low);
  Seconds(1);
  EXPECT_EQ(lens_->fieldOfView, 60.0f);  // not heard while disabled

  fov_->SetEnabled(true);
  EXPECT_EQ(lens_->fieldOfView, 70.0f);  // caught up on the way back
  EXPECT_EQ(SettingsPanel::OnCameraValChange.Count(), 1);
  SettingsPanel::SetCameraVal(CameraFOV::High);
  Seconds(1);
  EXPECT_FLOAT_EQ(lens_->fieldOfView, 50.0f);

  world().Destroy(&fov_->gameObject());
  Frames(1);
  EXPECT_EQ(SettingsPanel::OnCameraValChange.Count(), 0);
  SettingsPanel::SetCameraVal(CameraFOV::Med);  // nothing left to call
  Seconds(1);
  EXPECT_FLOAT_EQ(lens_->fieldOfView, 50.0f);
}

}  // namespace
}  // namespace woodyard::test
