// ScrollView: a content rect moved inside a viewport by dragging or by setting the normalized
// position (0 at the bottom/left end, 1 at the top/right end on each axis). Dragging stops at the
// ends; there is no elastic overshoot or inertia. Content outside the viewport neither draws nor
// takes pointers.
#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollView : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this object's own rect when unset
  bool horizontal = false;
  bool vertical = true;
  WiredEvent<Vec2> onValueChanged;

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);

  // The object whose rect clips the content, and that rect in screen pixels.
  const GameObject& viewportObject() const;
  Rect ViewportScreenRect() const;
  bool isDragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 private:
  float Normalized(int axis) const;
  // Moves the content so that `axis` sits at `value` (0..1); true when it moved.
  bool SetNormalized(int axis, float value);
  // Shifts the content by a screen-pixel offset.
  void MoveContent(Vec2 screenDelta);
  bool dragging_ = false;
};

}  // namespace engine
