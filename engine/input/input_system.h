// InputSystem: the per-world input state. The platform (desktop client, headless tests) feeds raw
// pointer, key and control changes at any time between frames; the Input frame phase applies them
// in the order they came and computes this frame's edges, so "went down this frame" is true for
// exactly one frame even when a key goes down and up between two frames.
//
// Screen positions are pixels with the origin at the bottom-left and y up, as the UI lays out;
// a client whose window reports y down flips it before feeding.
//
// Controls are named by paths ("<Gamepad>/leftStick", "<Keyboard>/w", "<Mouse>/leftButton"),
// matched case-insensitively. Keyboard and mouse paths read the key and button state; any other
// path is a free 2D value that on-screen controls and the scenario stick write. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/input/control_path.h"
#include "engine/input/key_code.h"

namespace engine {

// A mouse or touch pointer. The mouse and the first finger are pointer 0.
struct PointerState {
  int pointerId = 0;
  Vec2 position;
  Vec2 delta;  // movement during this frame
  Vec2 pressPosition;
  bool pressed = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
};

enum class PointerEventKind { Down, Move, Up };

// One pointer change of this frame, in feed order; the UI event system consumes these.
struct PointerInputEvent {
  PointerEventKind kind = PointerEventKind::Move;
  int pointerId = 0;
  Vec2 position;
};

class InputSystem final : public WorldService {
 public:
  static constexpr int kMouseButtonCount = 3;

  // The current world's input system, made on first use; null when no world exists.
  static InputSystem* Current();

  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Input); }
  void OnPhase(FramePhase phase) override;

  // ---- feed (platform and tests) ----
  void FeedPointer(int pointerId, Vec2 screenPosition, bool pressed);
  void FeedKey(KeyCode key, bool down);
  // Button 0 is pointer 0 at its last position; 1 is the right button, 2 the middle one.
  void FeedMouseButton(int button, bool down);
  // Focus lost: every held key, button and pointer goes up at the next Input phase.
  void ReleaseAll();

  // Applies everything fed since the last call and recomputes the edges. The Input phase calls
  // AdvanceFrame once per frame; a second call for the same frame does nothing, so a service that
  // needs fresh input in the same phase may call it first.
  void Advance();
  void AdvanceFrame(int64_t frame);

  // ---- keys ----
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool anyKey() const;
  bool anyKeyDown() const;

  // ---- mouse and touch ----
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 mousePosition() const;
  const PointerState* FindPointer(int pointerId) const;
  // Every pointer seen so far, by id; released ones keep their last position.
  const std::vector<PointerState>& pointers() const { return pointers_; }
  const std::vector<PointerInputEvent>& pointerEvents() const { return events_; }

  // ---- controls ----
  // Writes a free control's value at once (keyboard and mouse paths are read-only here).
  void SetControlValue(std::string_view path, Vec2 value);
  Vec2 ReadControl(std::string_view path) const;
  // The value as it was when this frame's Input phase began.
  Vec2 ReadPreviousControl(std::string_view path) const;
  // The same reads for a path resolved beforehand (actions polled every frame).
  Vec2 ReadControl(const ControlPath& path) const;
  Vec2 ReadPreviousControl(const ControlPath& path) const;
  // Holds a control at `value` over whatever on-screen controls write, until released with a zero
  // value (the scenario `stick X Y` / `stick 0 0`).
  void SetVirtualStick(std::string_view path, Vec2 value);
  bool IsVirtualStickHeld(std::string_view path) const;

 private:
  enum class FeedKind { Pointer, Key, MouseButton, ReleaseAll };
  struct Feed {
    FeedKind kind = FeedKind::Pointer;
    int id = 0;  // pointer id, key or mouse button
    Vec2 position;
    bool down = false;
    bool keepPosition = false;
  };
  struct Control {
    Vec2 value;
    Vec2 previous;
    Vec2 held;
    bool isHeld = false;
    Vec2 Effective() const { return isHeld ? held : value; }
  };

  PointerState& PointerFor(int pointerId);
  void ApplyPointer(const Feed& f);
  void ApplyKey(KeyCode key, bool down);
  void ApplyMouseButton(int button, bool down);
  Vec2 ReadControlImpl(std::string_view path, bool previous) const;
  Vec2 ReadControlImpl(ControlPath::Kind kind, KeyCode key, uint8_t button,
                       std::string_view lowered, bool previous) const;

  std::vector<Feed> queue_;
  std::vector<PointerState> pointers_;
  std::vector<PointerInputEvent> events_;
  std::array<bool, kKeyCodeCount> keys_{};
  std::array<bool, kKeyCodeCount> keysPrevious_{};
  std::array<bool, kKeyCodeCount> keysDown_{};
  std::array<bool, kKeyCodeCount> keysUp_{};
  std::array<bool, kMouseButtonCount> buttons_{};  // 1 and 2; 0 is pointer 0
  std::array<bool, kMouseButtonCount> buttonsPrevious_{};
  std::array<bool, kMouseButtonCount> buttonsDown_{};
  std::array<bool, kMouseButtonCount> buttonsUp_{};
  bool pointer0Previous_ = false;
  std::map<std::string, Control, std::less<>> controls_;
  std::set<std::string, std::less<>> warnedPaths_;  // bad writes are logged once per path
  int64_t lastFrame_ = -1;
};

}  // namespace engine
