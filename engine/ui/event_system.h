// EventSystem: turns this frame's pointer input into UI events. It runs in the Input frame phase,
// after the input system has applied the frame's feed and before any Update, so a button's click
// has run, and IsPointerOverGameObject() answers, by the time game code looks at the pointer.
//
// For each pointer change, in the order it was fed:
//  - down: hit-test the UI top-most first; the first object from the hit upwards with a down
//    handler takes the press (else the first with a click handler); the first with a drag handler
//    will take the drag.
//  - move while pressed: once the pointer has moved pixelDragThreshold from where it went down the
//    drag begins; drag events go to the drag object. If that is not the pressed object the press is
//    cancelled (it gets its up, and no click), so dragging a list does not click its buttons.
//  - up: the pressed object gets the up; it also gets the click when the pointer is released over
//    it (its click handler is the one found from the object now under the pointer); a drag ends.
// The hit test skips graphics whose raycastTarget is off, that sit under a canvas group that does
// not block raycasts, or that lie outside their scroll view's viewport.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Graphic;
class InputSystem;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int sortingOrder = 0;
  int depth = 0;  // draw index; higher is nearer the top
};

class EventSystem final : public WorldService {
 public:
  // The current world's event system, made on first use; null with no world.
  static EventSystem* current();

  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Input); }
  void OnPhase(FramePhase phase) override;

  // Dispatches the input system's pointer events of this frame.
  void Process(InputSystem& input);

  // Every graphic under the point, top-most first.
  void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const;
  // The top-most object under the point, or null.
  GameObject* RaycastTop(Vec2 screenPoint) const;

  // Whether pointer `pointerId` (0: the mouse or first finger) is over a UI object now.
  bool IsPointerOverGameObject(int pointerId = 0) const;
  // Whether that pointer went down on a UI object and is still held.
  bool IsPointerPressOnUi(int pointerId = 0) const;
  // The press state of a pointer, null when it never went down.
  const PointerEventData* PointerData(int pointerId) const;

  float pixelDragThreshold = 5.0f;

 private:
  struct Pointer {
    PointerEventData data;
    bool pressed = false;
  };

  Pointer& PointerFor(int pointerId);
  void OnDown(Pointer& p, Vec2 position);
  void OnMove(Pointer& p, Vec2 position);
  void OnUp(Pointer& p, Vec2 position);

  std::vector<Pointer> pointers_;
};

}  // namespace engine
