// Slider: a value between minValue and maxValue that the player drags. Setting the value clamps it
// (and rounds it with wholeNumbers) and runs onValueChanged when it changed. The optional fill and
// handle rects follow the value: the fill's far anchor and the handle's anchors move along the
// slider's direction.
#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float value = 0.0f;  // set through SetValue to clamp and notify
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  WiredEvent<float> onValueChanged;

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnEnable() override;
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

 private:
  float Clamped(float v) const;
  void ValueFromPointer(const PointerEventData& eventData);
  void UpdateVisuals();
  float shownValue_ = -1e30f;  // the value the fill and handle were last laid out for
};

}  // namespace engine
