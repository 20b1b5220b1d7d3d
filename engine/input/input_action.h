// InputAction and InputActionMap: named actions bound to control paths, read by polling. A binding
// is one control path ("<Gamepad>/leftStick", "<Keyboard>/space") or a 2D-vector composite of four
// button parts (up/down/left/right, each with one or more paths). When several bindings are live
// the strongest one wins, so the on-screen stick and the WASD keys drive the same move action.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/input/control_path.h"

namespace engine {

class InputSystem;

enum class InputActionType {
  Value,   // pressed while the value is non-zero
  Button,  // pressed at or above the press point (0.5)
};

struct InputBinding {
  std::string path;  // empty for a composite
  bool isComposite = false;
  std::vector<std::string> up, down, left, right;
  // The same paths resolved when bound, for polling without string work.
  ControlPath control;
  std::vector<ControlPath> upControls, downControls, leftControls, rightControls;
};

class InputAction {
 public:
  // Adds parts to a composite binding: With("Up", "<Keyboard>/w").With("Down", ...).
  class CompositeSyntax {
   public:
    CompositeSyntax& With(std::string_view part, std::string path);

   private:
    friend class InputAction;
    CompositeSyntax(InputAction* action, int index) : action_(action), index_(index) {}
    InputAction* action_;
    int index_;  // -1 when the composite kind was unknown
  };

  explicit InputAction(std::string name = {}, InputActionType type = InputActionType::Value);

  InputAction& AddBinding(std::string path);
  // Only "2DVector" is known; another kind logs a warning and binds nothing.
  CompositeSyntax AddCompositeBinding(std::string_view composite);
  InputAction& Add2DVectorComposite(std::string up, std::string down, std::string left,
                                    std::string right);

  // Vec2: the value; float: a button's or axis' x value, a 2D value's length; bool: IsPressed().
  // A disabled action reads zero.
  template <class T>
  T ReadValue() const;
  bool IsPressed() const;
  bool WasPressedThisFrame() const;
  bool WasReleasedThisFrame() const;

  // Actions start enabled.
  void Enable() { enabled_ = true; }
  void Disable() { enabled_ = false; }
  bool enabled() const { return enabled_; }

  const std::string& name() const { return name_; }
  InputActionType type() const { return type_; }
  const std::vector<InputBinding>& bindings() const { return bindings_; }

  // Against a given input system (the current world's by default).
  Vec2 Evaluate(const InputSystem& input, bool previousFrame) const;

 private:
  bool IsActuated(Vec2 v) const;
  Vec2 Value(bool previousFrame) const;

  std::string name_;
  InputActionType type_;
  std::vector<InputBinding> bindings_;
  bool enabled_ = true;
};

template <>
Vec2 InputAction::ReadValue<Vec2>() const;
template <>
float InputAction::ReadValue<float>() const;
template <>
bool InputAction::ReadValue<bool>() const;

class InputActionMap {
 public:
  static constexpr std::string_view kLeftStickPath = "<Gamepad>/leftStick";

  explicit InputActionMap(std::string name = {}) : name_(std::move(name)) {}

  // A second action of the same name logs a warning and returns the first.
  InputAction& AddAction(std::string name, InputActionType type = InputActionType::Value);
  InputAction* FindAction(std::string_view name) const;
  void Enable();
  void Disable();
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

  // {"name": "Player", "actions": [{"name": "Move", "type": "Value", "bindings": [
  //    "<Gamepad>/leftStick",
  //    {"composite": "2DVector", "up": "<Keyboard>/w", "down": ..., "left": ..., "right": ...}]}]}
  // A part may be a path or a list of paths. On error `out` is left untouched and `error` names
  // the JSON path and the reason.
  static bool FromJson(const nlohmann::json& json, InputActionMap& out, std::string& error);

  // "Player" with "Move": the on-screen stick, WASD and the arrow keys.
  static InputActionMap DefaultPlayer();

 private:
  std::string name_;
  std::vector<std::unique_ptr<InputAction>> actions_;
};

}  // namespace engine
