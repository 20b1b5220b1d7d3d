// Input facade: forwards to InputSystem::Current().
#include "engine/input/input.h"

#include "engine/input/input_system.h"

namespace engine {
namespace {

// Answers polling queries by looking up the current InputSystem on each call and falling back to
// false, zero or a default value when there is none. Touches are derived from the system's pointer
// list: touchCount and GetTouch share the Counts filter, so indices from 0 up to the count match
// the same pointers. A pointer lifted this frame still counts, which lets a caller see its last
// phase.
bool Counts(const PointerState& p) {
  return p.pressed || p.releasedThisFrame;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetKeyUp(key);
}
bool Input::anyKey() {
  InputSystem* s = InputSystem::Current();
  return s && s->anyKey();
}
bool Input::anyKeyDown() {
  InputSystem* s = InputSystem::Current();
  return s && s->anyKeyDown();
}
bool Input::GetMouseButton(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButtonUp(button);
}
Vec2 Input::mousePosition() {
  InputSystem* s = InputSystem::Current();
  return s ? s->mousePosition() : Vec2{};
}

int Input::touchCount() {
  InputSystem* s = InputSystem::Current();
  if (!s) return 0;
  int n = 0;
  for (const PointerState& p : s->pointers()) n += Counts(p) ? 1 : 0;
  return n;
}

Touch Input::GetTouch(int index) {
  InputSystem* s = InputSystem::Current();
  if (!s || index < 0) return {};
  for (const PointerState& p : s->pointers()) {
    // Pointers that do not count are skipped without using up the index. For index 1, the first
    // counted pointer lowers it to 0 and the second is returned.
    if (!Counts(p) || index-- > 0) continue;
    Touch t;
    t.fingerId = p.pointerId;
    t.position = p.position;
    t.deltaPosition = p.delta;
    // Release is tested first, so a tap that starts and ends within one frame reports Ended, not
    // Began.
    if (p.releasedThisFrame) {
      t.phase = TouchPhase::Ended;
    } else if (p.pressedThisFrame) {
      t.phase = TouchPhase::Began;
    } else if (p.delta != Vec2{}) {
      t.phase = TouchPhase::Moved;
    }
    return t;
  }
  return {};
}

float Input::GetAxisRaw(std::string_view axis) {
  // Either key of a pair is enough, and holding both adds nothing. Opposite directions cancel: D
  // with LeftArrow gives 1 - 1 = 0.
  auto held = [](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
  if (axis == "Horizontal") {
    return (held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) -
           (held(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
  }
  if (axis == "Vertical") {
    return (held(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) -
           (held(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f);
  }
  return 0.0f;
}

}  // namespace engine
