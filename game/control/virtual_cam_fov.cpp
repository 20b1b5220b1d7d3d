// VirtualCamFOV: the table lookup and the glide.
#include "game/control/virtual_cam_fov.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tweens.h"
#include "game/core/settings_panel.h"

namespace woodyard {

bool VirtualCamFOV::TargetFov(float* out) const {
  // A stored setting outside the three known values reads as the nearest one.
  const int index = std::clamp(static_cast<int>(SettingsPanel::CameraVal()), 0, 2);
  if (static_cast<size_t>(index) >= fovValues.size()) {
    engine::LogError("VirtualCamFOV on '" + gameObject().Path() + "' has no field of view for " +
                     "camera setting " + std::to_string(index));
    return false;
  }
  *out = fovValues[static_cast<size_t>(index)];
  return true;
}

void VirtualCamFOV::SetFovNow() {
  float fov = 0.0f;
  engine::VirtualCamera* camera = virtualCam.get();
  if (camera && TargetFov(&fov)) camera->fieldOfView = fov;
}

void VirtualCamFOV::UpdateFOV() {
  float fov = 0.0f;
  engine::VirtualCamera* camera = virtualCam.get();
  if (!camera || !TargetFov(&fov)) return;
  engine::Ref<engine::VirtualCamera> lens = virtualCam;
  // A running glide is left alone: both write until the older one ends.
  engine::Tweens::To([lens] { return lens ? lens->fieldOfView : 0.0f; },
                     [lens](float value) {
                       if (lens) lens->fieldOfView = value;
                     },
                     fov, kTweenDuration)
      .SetLink(*this);
}

// Subscribed while enabled, so the listener never outlives the component and comes back after a
// disable; a change made while disabled is applied on the way back.
void VirtualCamFOV::OnEnable() {
  SettingsPanel::OnCameraValChange.Add([this] { UpdateFOV(); }, this);
  if (hasStarted()) SetFovNow();
}

void VirtualCamFOV::Start() {
  SetFovNow();
}

void VirtualCamFOV::OnDisable() {
  SettingsPanel::OnCameraValChange.RemoveOwner(this);
}

}  // namespace woodyard
