// VirtualCamFOV: sets a virtual camera's field of view from the player's camera-height setting,
// gliding to the new value over half a second when the setting changes.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class VirtualCamera;
}

namespace woodyard {

class VirtualCamFOV : public engine::Component {
 public:
  static constexpr float kTweenDuration = 0.5f;

  // Indexed by CameraFOV: High 0, Med 1, Low 2.
  std::vector<float> fovValues = std::vector<float>(3, 0.0f);
  engine::Ref<engine::VirtualCamera> virtualCam;

  // The table's value for the current setting; false (with a log line) when the table has none.
  bool TargetFov(float* out) const;
  void UpdateFOV();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void SetFovNow();
};

}  // namespace woodyard
