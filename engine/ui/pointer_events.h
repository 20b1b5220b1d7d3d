// Pointer events: the data the event system hands to UI handlers, and the handler interfaces a
// component inherits to receive them. A handler on an object also receives events aimed at its
// children that have no handler of that kind themselves.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;                    // screen pixels, origin bottom-left
  Vec2 delta;                       // movement since the previous event of this pointer
  Vec2 pressPosition;               // where the pointer went down
  Ref<GameObject> pointerPress;     // took the press (down handler, else click handler)
  Ref<GameObject> rawPointerPress;  // the object hit when the pointer went down
  Ref<GameObject> pointerDrag;      // takes the drag events
  Ref<GameObject> pointerCurrent;   // the object under the pointer at this event
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  bool used = false;

  void Use() { used = true; }
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
