// InputSystem: feed queue, per-frame edges and the control table.
#include "engine/input/input_system.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace engine {
namespace {

// A control path in lower case. Controls are read every frame, so the usual path is lowered into
// an inline buffer rather than a new string; only a path longer than the buffer goes to the heap.
class LowerPath {
 public:
  // Up to 64 characters fit the inline buffer; 65 go to spill_. The cast to unsigned char is
  // needed because std::tolower is undefined for negative values other than EOF.
  explicit LowerPath(std::string_view path) {
    char* out = inline_;
    if (path.size() > sizeof inline_) {
      spill_.resize(path.size());
      out = spill_.data();
    }
    for (size_t i = 0; i < path.size(); ++i)
      out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(path[i])));
    view_ = std::string_view(out, path.size());
  }
  // view_ points into this object's own buffer, so a copy would keep pointing into the source.
  LowerPath(const LowerPath&) = delete;
  LowerPath& operator=(const LowerPath&) = delete;

  // Valid only while this object lives, which is why callers hold it in a named local.
  std::string_view view() const { return view_; }

 private:
  char inline_[64];
  std::string spill_;
  std::string_view view_;
};

// The control under `key`, added when missing; a control that exists is found without a new
// string.
template <class Map>
auto& ControlAt(Map& controls, std::string_view key) {
  auto it = controls.find(key);
  if (it == controls.end()) it = controls.try_emplace(std::string(key)).first;
  return it->second;
}

constexpr std::string_view kKeyboard = "<keyboard>/";
constexpr std::string_view kMouse = "<mouse>/";

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// Paths that read device state rather than a free control.
bool IsDevicePath(std::string_view normalized) {
  // Keyboard and mouse are matched by prefix, so names no device has are refused for writing as
  // well.
  return StartsWith(normalized, kKeyboard) || StartsWith(normalized, kMouse) ||
         normalized == "<pointer>/press" || normalized == "<touchscreen>/press";
}

Vec2 Button(bool held) {
  // A held button is a unit vector along x, so its length is 1 and a float read of it gives 1.
  return held ? Vec2{1, 0} : Vec2{};
}

// What a lower-case path reads: a key, a button, or (any other path) a free control.
ControlPath::Kind ClassifyPath(std::string_view key, KeyCode& keyCode, uint8_t& button) {
  // Expects lower case. `keyCode` is written only for named keys and `button` only for the two
  // mouse buttons, so callers set defaults first.
  if (StartsWith(key, kKeyboard)) {
    std::string_view name = key.substr(kKeyboard.size());
    if (name == "anykey") return ControlPath::Kind::AnyKey;
    keyCode = KeyCodeFromName(name);
    return keyCode == KeyCode::None ? ControlPath::Kind::None : ControlPath::Kind::Key;
  }
  if (key == "<mouse>/leftbutton" || key == "<pointer>/press" || key == "<touchscreen>/press") {
    return ControlPath::Kind::Pointer0;
  }
  if (key == "<mouse>/rightbutton" || key == "<mouse>/middlebutton") {
    button = key == "<mouse>/rightbutton" ? 1 : 2;
    return ControlPath::Kind::MouseButton;
  }
  // Other "<mouse>/" names end up here too. The setters refuse to write them, so they find no
  // entry and read zero.
  return ControlPath::Kind::Free;
}

}  // namespace

InputSystem* InputSystem::Current() {
  World* w = World::Current();
  return w ? &w->Service<InputSystem>() : nullptr;
}

void InputSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  World* w = World::Current();
  // Without a world there is no frame counter, so the next number is made up to let AdvanceFrame
  // proceed.
  AdvanceFrame(w ? w->clock().frameCount : lastFrame_ + 1);
}

// ---------------------------------------------------------------- feed

void InputSystem::FeedPointer(int pointerId, Vec2 screenPosition, bool pressed) {
  // Feeds only queue; state and edges change in the next Advance, so readers see one consistent
  // state throughout a frame.
  queue_.push_back({FeedKind::Pointer, pointerId, screenPosition, pressed, false});
}

void InputSystem::FeedKey(KeyCode key, bool down) {
  // Keeps the id a valid index for ApplyKey, which does not check it.
  if (key == KeyCode::None || key >= KeyCode::Count) return;
  queue_.push_back({FeedKind::Key, static_cast<int>(key), {}, down, false});
}

void InputSystem::FeedMouseButton(int button, bool down) {
  if (button == 0) {
    // Button 0 is pointer 0, shared with touch. The trailing true keeps the pointer's position,
    // since a button feed carries none.
    queue_.push_back({FeedKind::Pointer, 0, {}, down, true});
  } else if (button > 0 && button < kMouseButtonCount) {
    queue_.push_back({FeedKind::MouseButton, button, {}, down, false});
  }
}

void InputSystem::ReleaseAll() {
  // Queued like any feed, so order holds: a key fed down after this call ends the frame held.
  queue_.push_back({FeedKind::ReleaseAll, 0, {}, false, false});
}

// ---------------------------------------------------------------- frame

void InputSystem::AdvanceFrame(int64_t frame) {
  // A second advance within the same frame would wipe the edges before all readers had seen them.
  if (frame == lastFrame_) return;
  lastFrame_ = frame;
  Advance();
}

void InputSystem::Advance() {
  // The previous-frame copies must be taken before the queue is applied, otherwise both frames
  // would read the same and actions would see no edges.
  keysPrevious_ = keys_;
  keysDown_.fill(false);
  keysUp_.fill(false);
  buttonsPrevious_ = buttons_;
  buttonsDown_.fill(false);
  buttonsUp_.fill(false);
  const PointerState* p0 = FindPointer(0);
  pointer0Previous_ = p0 && p0->pressed;
  // Lifted pointers stay in the list with only their frame data cleared, so mousePosition keeps
  // the last place.
  for (PointerState& p : pointers_) {
    p.delta = {};
    p.pressedThisFrame = false;
    p.releasedThisFrame = false;
  }
  for (auto& [path, control] : controls_) control.previous = control.Effective();
  events_.clear();

  std::vector<Feed> feeds;
  // Takes the whole batch and leaves the queue empty for the next frame.
  feeds.swap(queue_);
  for (const Feed& f : feeds) {
    switch (f.kind) {
      case FeedKind::Pointer:
        ApplyPointer(f);
        break;
      case FeedKind::Key:
        ApplyKey(static_cast<KeyCode>(f.id), f.down);
        break;
      case FeedKind::MouseButton:
        ApplyMouseButton(f.id, f.down);
        break;
      case FeedKind::ReleaseAll:
        for (int k = 0; k < kKeyCodeCount; ++k) ApplyKey(static_cast<KeyCode>(k), false);
        // Starts at 1 because button 0 lives in the pointer list, handled next. Keys and buttons
        // that are already up get no edge.
        for (int b = 1; b < kMouseButtonCount; ++b) ApplyMouseButton(b, false);
        for (const PointerState& p : pointers_) {
          // This pointer already exists, so PointerFor inserts nothing and the loop over pointers_
          // stays valid. Keeping the position gives an Up with no Move before it.
          if (p.pressed) ApplyPointer({FeedKind::Pointer, p.pointerId, {}, false, true});
        }
        break;
    }
  }
}

PointerState& InputSystem::PointerFor(int pointerId) {
  // The list is sorted by id, which gives touches their order. Inserting may move elements, so a
  // returned reference holds only until the next new pointer.
  auto it = std::lower_bound(pointers_.begin(), pointers_.end(), pointerId,
                             [](const PointerState& p, int id) { return p.pointerId < id; });
  if (it == pointers_.end() || it->pointerId != pointerId) {
    PointerState fresh;
    fresh.pointerId = pointerId;
    it = pointers_.insert(it, fresh);
  }
  return *it;
}

void InputSystem::ApplyPointer(const Feed& f) {
  PointerState& p = PointerFor(f.id);
  const Vec2 pos = f.keepPosition ? p.position : f.position;
  // Pressing at a new place leaves delta untouched, so a finger landing far from the last one does
  // not look like a swipe.
  if (f.down && !p.pressed) {
    // A press may land anywhere (a new finger); it is not a movement.
    p.position = pos;
    p.pressPosition = pos;
    p.pressed = true;
    p.pressedThisFrame = true;
    events_.push_back({PointerEventKind::Down, f.id, pos});
    return;
  }
  if (pos != p.position) {
    // Adds up within a frame: held at (10, 10), then fed (13, 10) and (15, 14), delta is (5, 4)
    // with two Move events. Movement of an unpressed pointer is reported as well.
    p.delta += pos - p.position;
    p.position = pos;
    events_.push_back({PointerEventKind::Move, f.id, pos});
  }
  // Tested after the move, so lifting at a new position queues Move and then Up.
  if (!f.down && p.pressed) {
    p.pressed = false;
    p.releasedThisFrame = true;
    events_.push_back({PointerEventKind::Up, f.id, pos});
  }
}

void InputSystem::ApplyKey(KeyCode key, bool down) {
  const auto i = static_cast<size_t>(key);
  // Only a change of state sets an edge, so repeated downs while held are ignored. Down and up in
  // one batch set both edges and leave the key up.
  if (down && !keys_[i]) {
    keys_[i] = true;
    keysDown_[i] = true;
  } else if (!down && keys_[i]) {
    keys_[i] = false;
    keysUp_[i] = true;
  }
}

void InputSystem::ApplyMouseButton(int button, bool down) {
  const auto i = static_cast<size_t>(button);
  if (down && !buttons_[i]) {
    buttons_[i] = true;
    buttonsDown_[i] = true;
  } else if (!down && buttons_[i]) {
    buttons_[i] = false;
    buttonsUp_[i] = true;
  }
}

// ---------------------------------------------------------------- keys

bool InputSystem::GetKey(KeyCode key) const {
  // The range check keeps Count and beyond from indexing past the array.
  return key < KeyCode::Count && keys_[static_cast<size_t>(key)];
}
bool InputSystem::GetKeyDown(KeyCode key) const {
  return key < KeyCode::Count && keysDown_[static_cast<size_t>(key)];
}
bool InputSystem::GetKeyUp(KeyCode key) const {
  return key < KeyCode::Count && keysUp_[static_cast<size_t>(key)];
}
bool InputSystem::anyKey() const {
  return std::find(keys_.begin(), keys_.end(), true) != keys_.end();
}
bool InputSystem::anyKeyDown() const {
  return std::find(keysDown_.begin(), keysDown_.end(), true) != keysDown_.end();
}

// ---------------------------------------------------------------- mouse and touch

const PointerState* InputSystem::FindPointer(int pointerId) const {
  // Null until the id has been fed. The result points into pointers_, so it should not be kept
  // across an Advance.
  for (const PointerState& p : pointers_) {
    if (p.pointerId == pointerId) return &p;
  }
  return nullptr;
}

bool InputSystem::GetMouseButton(int button) const {
  if (button == 0) {
    const PointerState* p = FindPointer(0);
    return p && p->pressed;
  }
  // Any button number outside the range, including a negative one, reads as not held.
  return button > 0 && button < kMouseButtonCount && buttons_[static_cast<size_t>(button)];
}

bool InputSystem::GetMouseButtonDown(int button) const {
  if (button == 0) {
    const PointerState* p = FindPointer(0);
    return p && p->pressedThisFrame;
  }
  return button > 0 && button < kMouseButtonCount && buttonsDown_[static_cast<size_t>(button)];
}

bool InputSystem::GetMouseButtonUp(int button) const {
  if (button == 0) {
    const PointerState* p = FindPointer(0);
    return p && p->releasedThisFrame;
  }
  return button > 0 && button < kMouseButtonCount && buttonsUp_[static_cast<size_t>(button)];
}

Vec2 InputSystem::mousePosition() const {
  const PointerState* p = FindPointer(0);
  return p ? p->position : Vec2{};
}

// ---------------------------------------------------------------- controls

void InputSystem::SetControlValue(std::string_view path, Vec2 value) {
  const LowerPath lower(path);
  const std::string_view key = lower.view();
  if (key.empty() || IsDevicePath(key)) {
    // insert reports whether the path is new, so a caller writing every frame gets one warning per
    // path.
    if (warnedPaths_.insert(std::string(key)).second) {
      LogWarning("Input: cannot write control '" + std::string(path) +
                 (key.empty() ? "': the path is empty" : "': keyboard and mouse are read-only"));
    }
    return;
  }
  // Takes effect immediately rather than through the queue. The previous value stays as Advance
  // stored it, so an action can see the change in this same frame.
  ControlAt(controls_, key).value = value;
}

void InputSystem::SetVirtualStick(std::string_view path, Vec2 value) {
  const LowerPath lower(path);
  const std::string_view key = lower.view();
  if (key.empty() || IsDevicePath(key)) {
    LogWarning("Input: virtual stick needs a free control path, not '" + std::string(path) + "'");
    return;
  }
  auto& c = ControlAt(controls_, key);
  if (value == Vec2{}) {
    // Letting go also zeroes what lies beneath, as a released stick would.
    c.isHeld = false;
    c.held = {};
    c.value = {};
  } else {
    c.isHeld = true;
    // Kept apart from `value`, so SetControlValue on the same path does not overwrite the stick's
    // position.
    c.held = value;
  }
}

bool InputSystem::IsVirtualStickHeld(std::string_view path) const {
  const LowerPath lower(path);
  // Looks up without adding, so asking about an unknown path leaves the table unchanged.
  auto it = controls_.find(lower.view());
  return it != controls_.end() && it->second.isHeld;
}

Vec2 InputSystem::ReadControl(std::string_view path) const {
  return ReadControlImpl(path, false);
}

Vec2 InputSystem::ReadPreviousControl(std::string_view path) const {
  return ReadControlImpl(path, true);
}

Vec2 InputSystem::ReadControlImpl(std::string_view path, bool previous) const {
  const LowerPath lower(path);
  KeyCode key = KeyCode::None;
  uint8_t button = 0;
  // Text paths are lowered and classified on every read; a ControlPath did this once and goes
  // straight to the shared overload.
  const ControlPath::Kind kind = ClassifyPath(lower.view(), key, button);
  return ReadControlImpl(kind, key, button, lower.view(), previous);
}

Vec2 InputSystem::ReadControl(const ControlPath& path) const {
  return ReadControlImpl(path.kind, path.key, path.button, path.lowered, false);
}

Vec2 InputSystem::ReadPreviousControl(const ControlPath& path) const {
  return ReadControlImpl(path.kind, path.key, path.button, path.lowered, true);
}

Vec2 InputSystem::ReadControlImpl(ControlPath::Kind kind, KeyCode key, uint8_t button,
                                  std::string_view lowered, bool previous) const {
  switch (kind) {
    case ControlPath::Kind::None:
      return {};
    case ControlPath::Kind::Key:
      return Button((previous ? keysPrevious_ : keys_)[static_cast<size_t>(key)]);
    case ControlPath::Kind::AnyKey: {
      const auto& keys = previous ? keysPrevious_ : keys_;
      return Button(std::find(keys.begin(), keys.end(), true) != keys.end());
    }
    case ControlPath::Kind::Pointer0:
      // Pointer 0 has its own previous flag because it is not part of the buttons_ arrays.
      if (previous) return Button(pointer0Previous_);
      return Button(GetMouseButton(0));
    case ControlPath::Kind::MouseButton:
      return Button((previous ? buttonsPrevious_ : buttons_)[button]);
    case ControlPath::Kind::Free:
      break;
  }
  auto it = controls_.find(lowered);
  // A control nobody has written yet reads zero and is not created.
  if (it == controls_.end()) return {};
  return previous ? it->second.previous : it->second.Effective();
}

// ---------------------------------------------------------------- resolved paths

ControlPath::ControlPath(std::string_view path) {
  const LowerPath lower(path);
  // Copied because the buffer behind `lower` ends with this constructor, while free controls need
  // the text for each later lookup.
  lowered = std::string(lower.view());
  kind = ClassifyPath(lowered, key, button);
}

}  // namespace engine
