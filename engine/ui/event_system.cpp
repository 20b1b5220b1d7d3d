// EventSystem: hit testing over the UI tree and the press/drag/click state of each pointer.
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// Turns the frame's pointer events into handler calls on UI objects and keeps one press record per
// pointer id. OnPhase brings input up to date, then Process hands each event to OnDown, OnMove or
// OnUp. These share the record: a down picks the press and drag targets, a move may start a drag
// and cancel the press, and an up delivers the click and clears the targets. RaycastTop supplies
// the object under the point, and the helpers here search upwards from it for handlers and call
// them.
template <class Handler>
bool HasHandler(const GameObject& o) {
  for (const auto& c : o.components()) {
    if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
  }
  return false;
}

// The first object from `start` upwards with a live handler of that kind.
template <class Handler>
GameObject* FindHandlerObject(GameObject* start) {
  // A null start, as when a release hits nothing, gives null.
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
    if (HasHandler<Handler>(t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

// Calls every live handler of that kind on `target`. Handlers may destroy or deactivate things,
// so the list is taken first and each one is re-checked before its call.
template <class Handler, class Call>
void Execute(GameObject* target, Call&& call) {
  if (!target || !target->IsAlive()) return;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : target->components()) {
    if (c->IsAlive() && dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
  }
  for (const Ref<Component>& ref : handlers) {
    Component* c = ref.get();
    // Enabled state is tested here and not while collecting, so a component disabled by an earlier
    // handler is skipped.
    if (c && c->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
  }
}

}  // namespace

EventSystem* EventSystem::current() {
  World* w = World::Current();
  return w ? &w->Service<EventSystem>() : nullptr;
}

void EventSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  World* w = World::Current();
  if (!w) return;
  // Services run in the order they were made; make sure this frame's input is applied first.
  InputSystem& input = w->Service<InputSystem>();
  input.AdvanceFrame(w->clock().frameCount);
  Process(input);
}

void EventSystem::Process(InputSystem& input) {
  // Copied: a handler may feed input or make services while we dispatch.
  const std::vector<PointerInputEvent> events = input.pointerEvents();
  for (const PointerInputEvent& e : events) {
    Pointer& p = PointerFor(e.pointerId);
    switch (e.kind) {
      case PointerEventKind::Down:
        OnDown(p, e.position);
        break;
      case PointerEventKind::Move:
        OnMove(p, e.position);
        break;
      case PointerEventKind::Up:
        OnUp(p, e.position);
        break;
    }
  }
}

EventSystem::Pointer& EventSystem::PointerFor(int pointerId) {
  for (Pointer& p : pointers_) {
    if (p.data.pointerId == pointerId) return p;
  }
  // Records stay after release, so PointerData still answers for a lifted finger.
  pointers_.emplace_back();
  pointers_.back().data.pointerId = pointerId;
  return pointers_.back();
}

void EventSystem::OnDown(Pointer& p, Vec2 position) {
  PointerEventData& d = p.data;
  const int id = d.pointerId;
  // A fresh record drops the last press's targets, drag flag and click count; only the id carries
  // over.
  d = PointerEventData{};
  d.pointerId = id;
  d.position = position;
  d.pressPosition = position;
  d.eligibleForClick = true;
  p.pressed = true;

  GameObject* hit = RaycastTop(position);
  d.pointerCurrent = hit;
  d.rawPointerPress = hit;
  if (!hit) return;
  // Looked up apart from the press: with a button inside a draggable list, the button takes the
  // press and the list the drag.
  d.pointerDrag = FindHandlerObject<IDragHandler>(hit);
  GameObject* press = FindHandlerObject<IPointerDownHandler>(hit);
  if (press) {
    d.pointerPress = press;
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  } else {
    // Nothing is called yet; the target is only remembered for OnUp to compare with.
    d.pointerPress = FindHandlerObject<IPointerClickHandler>(hit);
  }
}

void EventSystem::OnMove(Pointer& p, Vec2 position) {
  PointerEventData& d = p.data;
  d.delta = position - d.position;
  d.position = position;
  if (!p.pressed) return;
  GameObject* drag = d.pointerDrag.get();
  if (!drag) return;
  if (!d.dragging) {
    // Measured from the press point, not the last move. With threshold 5, going from (100,100) to
    // (103,103) is about 4.2 and waits, while (104,103) is exactly 5 and begins the drag.
    if ((position - d.pressPosition).Magnitude() < pixelDragThreshold) return;
    d.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
  }
  GameObject* press = d.pointerPress.get();
  // Acts once per drag, since pointerPress is cleared below. An object that takes both press and
  // drag keeps its press and can still be clicked.
  if (press && press != drag) {
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress.reset();
  }
  d.pointerCurrent = RaycastTop(position);
  // The target is read again because the begin-drag or up handlers may have destroyed it.
  Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::OnUp(Pointer& p, Vec2 position) {
  PointerEventData& d = p.data;
  d.delta = position - d.position;
  d.position = position;
  // An up with no matching down updates the position but sends no events.
  if (!p.pressed) return;
  p.pressed = false;

  GameObject* under = RaycastTop(position);
  d.pointerCurrent = under;
  GameObject* press = d.pointerPress.get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  press = d.pointerPress.get();  // the up handler may have destroyed it
  // The press target must itself be the nearest click handler above the release point. Pressing a
  // button's label and releasing on its edge still clicks, as both lead up to the same button.
  if (press && d.eligibleForClick && FindHandlerObject<IPointerClickHandler>(under) == press) {
    ++d.clickCount;
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (d.dragging) {
    Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  }
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress.reset();
  d.pointerDrag.reset();
}

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
  out.clear();
  const World* w = World::Current();
  if (!w) return;
  std::vector<UiGraphicEntry> entries;
  UiTree::Collect(*w, entries);
  // Entries come in draw order, so walking backwards yields the top-most first. The test precedes
  // the decrement, so index 0 is visited and an empty list is skipped.
  for (size_t i = entries.size(); i-- > 0;) {
    const UiGraphicEntry& e = entries[i];
    Graphic* g = e.graphic;
    if (!g->raycastTarget || !e.rect.Contains(screenPoint)) continue;
    if (e.clipped && !e.clip.Contains(screenPoint)) continue;
    if (!CanvasGroup::AllowsRaycasts(g->gameObject()) || !g->RaycastHits(screenPoint)) continue;
    out.push_back({&g->gameObject(), g, e.canvas->sortingOrder, static_cast<int>(i)});
  }
}

GameObject* EventSystem::RaycastTop(Vec2 screenPoint) const {
  std::vector<RaycastResult> hits;
  RaycastAll(screenPoint, hits);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const World* w = World::Current();
  const InputSystem* input = w ? w->FindService<InputSystem>() : nullptr;
  const PointerState* p = input ? input->FindPointer(pointerId) : nullptr;
  // Uses the input system's position, not the press record, so it also answers for a pointer that
  // never pressed.
  return p && RaycastTop(p->position) != nullptr;
}

bool EventSystem::IsPointerPressOnUi(int pointerId) const {
  const PointerEventData* d = PointerData(pointerId);
  // rawPointerPress outlives the release, so the pressed flag must be checked as well.
  return d && d->rawPointerPress.get() != nullptr &&
         std::any_of(pointers_.begin(), pointers_.end(),
                     [&](const Pointer& p) { return p.pressed && p.data.pointerId == pointerId; });
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
  for (const Pointer& p : pointers_) {
    if (p.data.pointerId == pointerId) return &p.data;
  }
  return nullptr;
}

}  // namespace engine
