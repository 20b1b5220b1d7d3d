// Input actions: binding evaluation and the JSON form of an action map.
#include "engine/input/input_action.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/input/input_system.h"

namespace engine {
namespace {

// Turns bound control paths into one action value and builds action maps from code or JSON.
// Binding resolves each path to a ControlPath once; polling then runs Value, which checks the
// enabled flag and the current InputSystem, and Evaluate, which picks the strongest binding. Press
// and release edges come from evaluating the same bindings against this frame's and the previous
// frame's controls, so an action stores no press state of its own.
constexpr float kPressPoint = 0.5f;

// Strength of one composite part, from 0 to 1: the strongest of its paths, or 0 with no paths.
// Only the length counts, so a stick bound to a part pushes it whichever way the stick points.
float PartValue(const InputSystem& input, const std::vector<ControlPath>& paths, bool previous) {
  float v = 0;
  for (const ControlPath& p : paths) {
    Vec2 c = previous ? input.ReadPreviousControl(p) : input.ReadControl(p);
    v = std::max(v, std::min(c.Magnitude(), 1.0f));
  }
  return v;
}

// Ignores case in `part` only, so `expected` has to be passed in lower case.
bool PartName(std::string_view part, std::string_view expected) {
  if (part.size() != expected.size()) return false;
  for (size_t i = 0; i < part.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(part[i])) != expected[i]) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- InputAction

InputAction::InputAction(std::string name, InputActionType type)
    : name_(std::move(name)), type_(type) {}

InputAction& InputAction::AddBinding(std::string path) {
  InputBinding b;
  // Resolved before the next line moves the string away.
  b.control = ControlPath(path);
  b.path = std::move(path);
  bindings_.push_back(std::move(b));
  return *this;
}

InputAction::CompositeSyntax InputAction::AddCompositeBinding(std::string_view composite) {
  if (!PartName(composite, "2dvector")) {
    LogWarning("Input: action '" + name_ + "' has unknown composite '" + std::string(composite) +
               "' (known: 2DVector)");
    return CompositeSyntax(this, -1);
  }
  InputBinding b;
  b.isComposite = true;
  bindings_.push_back(std::move(b));
  // An index rather than a pointer, because bindings_ may reallocate when more bindings are added.
  // The action itself must outlive the returned object.
  return CompositeSyntax(this, static_cast<int>(bindings_.size()) - 1);
}

InputAction::CompositeSyntax& InputAction::CompositeSyntax::With(std::string_view part,
                                                                 std::string path) {
  // After an unknown composite kind the whole With chain does nothing.
  if (index_ < 0) return *this;
  InputBinding& b = action_->bindings_[static_cast<size_t>(index_)];
  if (PartName(part, "up")) {
    // The resolved and text lists grow together, and the resolved entry is made first because the
    // text is moved next. Calling With again for the same part adds an alternative path.
    b.upControls.emplace_back(path);
    b.up.push_back(std::move(path));
  } else if (PartName(part, "down")) {
    b.downControls.emplace_back(path);
    b.down.push_back(std::move(path));
  } else if (PartName(part, "left")) {
    b.leftControls.emplace_back(path);
    b.left.push_back(std::move(path));
  } else if (PartName(part, "right")) {
    b.rightControls.emplace_back(path);
    b.right.push_back(std::move(path));
  } else {
    LogWarning("Input: action '" + action_->name_ + "' composite has unknown part '" +
               std::string(part) + "' (known: Up, Down, Left, Right)");
  }
  return *this;
}

InputAction& InputAction::Add2DVectorComposite(std::string up, std::string down, std::string left,
                                               std::string right) {
  AddCompositeBinding("2DVector")
      .With("Up", std::move(up))
      .With("Down", std::move(down))
      .With("Left", std::move(left))
      .With("Right", std::move(right));
  return *this;
}

Vec2 InputAction::Evaluate(const InputSystem& input, bool previous) const {
  Vec2 best;
  float bestSq = 0;
  for (const InputBinding& b : bindings_) {
    Vec2 v;
    if (b.isComposite) {
      // Opposite parts cancel, and an unbound part counts as 0. W and D together give (1, 1),
      // which the clamp shortens to about (0.71, 0.71).
      v = {PartValue(input, b.rightControls, previous) - PartValue(input, b.leftControls, previous),
           PartValue(input, b.upControls, previous) - PartValue(input, b.downControls, previous)};
      v = v.ClampMagnitude(1.0f);  // diagonals are not faster than straight moves
    } else {
      v = previous ? input.ReadPreviousControl(b.control) : input.ReadControl(b.control);
    }
    // Bindings compete and are not summed: a stick at (0.6, 0) scores 0.36 and loses to a held key
    // at 1. The strict comparison lets the earlier binding win a tie.
    if (v.SqrMagnitude() > bestSq) {
      best = v;
      bestSq = v.SqrMagnitude();
    }
  }
  return best;
}

Vec2 InputAction::Value(bool previous) const {
  // Both frames read zero while disabled, so disabling a held action reports no release. Enabling
  // it while the control has been held since the last frame reports no press either.
  if (!enabled_) return {};
  InputSystem* input = InputSystem::Current();
  return input ? Evaluate(*input, previous) : Vec2{};
}

bool InputAction::IsActuated(Vec2 v) const {
  // A value of (0.3, 0.3) has length 0.42: actuated for a Value action, but below the press point
  // of a Button.
  return type_ == InputActionType::Button ? v.Magnitude() >= kPressPoint : v.SqrMagnitude() > 0;
}

template <>
Vec2 InputAction::ReadValue<Vec2>() const {
  return Value(false);
}

template <>
float InputAction::ReadValue<float>() const {
  Vec2 v = Value(false);
  // With no y part the sign of x survives, so (-0.7, 0) reads -0.7. Otherwise the result is a
  // length: (0.6, 0.8) reads 1.
  return v.y == 0 ? v.x : v.Magnitude();
}

template <>
bool InputAction::ReadValue<bool>() const {
  return IsPressed();
}

bool InputAction::IsPressed() const {
  return IsActuated(Value(false));
}
bool InputAction::WasPressedThisFrame() const {
  // Compares frame-end values, so a Button action fires when its value crosses the press point,
  // for example 0.4 then 0.6.
  return IsActuated(Value(false)) && !IsActuated(Value(true));
}
bool InputAction::WasReleasedThisFrame() const {
  return !IsActuated(Value(false)) && IsActuated(Value(true));
}

// ---------------------------------------------------------------- InputActionMap

InputAction& InputActionMap::AddAction(std::string name, InputActionType type) {
  if (InputAction* existing = FindAction(name)) {
    LogWarning("Input: action map '" + name_ + "' already has an action '" + name + "'");
    // The existing action keeps its own type; the requested one is dropped.
    return *existing;
  }
  // Held by pointer, so references handed out earlier stay valid when the list grows.
  actions_.push_back(std::make_unique<InputAction>(std::move(name), type));
  return *actions_.back();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
  for (const auto& a : actions_) {
    if (a->name() == name) return a.get();
  }
  return nullptr;
}

void InputActionMap::Enable() {
  // Touches the actions present now; one added after Disable starts enabled.
  for (auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
  for (auto& a : actions_) a->Disable();
}

namespace {

// Appends to `out`, and on failure may leave the paths read before the bad entry. An empty list is
// accepted and adds nothing.
bool ReadPaths(const nlohmann::json& j, const std::string& where, std::vector<std::string>& out,
               std::string& error) {
  if (j.is_string()) {
    out.push_back(j.get<std::string>());
    return true;
  }
  if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_string()) {
        error = where + "[" + std::to_string(i) + "]: expected a control path string";
        return false;
      }
      out.push_back(j[i].get<std::string>());
    }
    return true;
  }
  error = where + ": expected a control path or a list of paths";
  return false;
}

// nlohmann's value() throws on a type mismatch; a wrong type here reads as absent.
std::string StringOr(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

}  // namespace

bool InputActionMap::FromJson(const nlohmann::json& json, InputActionMap& out, std::string& error) {
  if (!json.is_object()) {
    error = "$: expected an object";
    return false;
  }
  // Built in a local map and moved into `out` at the very end, which is how a failed parse leaves
  // `out` unchanged. A missing name becomes empty.
  InputActionMap map(StringOr(json, "name"));
  if (!json.contains("actions") || !json["actions"].is_array()) {
    error = "$.actions: expected a list of actions";
    return false;
  }
  const nlohmann::json& actions = json["actions"];
  for (size_t i = 0; i < actions.size(); ++i) {
    const std::string at = "$.actions[" + std::to_string(i) + "]";
    const nlohmann::json& a = actions[i];
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
      error = at + ": expected an object with a \"name\"";
      return false;
    }
    InputActionType type = InputActionType::Value;
    if (a.contains("type")) {
      // A type that is not a string becomes "" and so ends in the error below.
      const std::string t = a["type"].is_string() ? a["type"].get<std::string>() : "";
      if (t == "Button") {
        type = InputActionType::Button;
      } else if (t != "Value") {
        error = at + ".type: expected \"Value\" or \"Button\"";
        return false;
      }
    }
    // A repeated name returns the first action, so the bindings that follow are added to it.
    InputAction& action = map.AddAction(a["name"].get<std::string>(), type);
    const nlohmann::json bindings = a.value("bindings", nlohmann::json::array());
    if (!bindings.is_array()) {
      error = at + ".bindings: expected a list";
      return false;
    }
    for (size_t k = 0; k < bindings.size(); ++k) {
      const std::string bat = at + ".bindings[" + std::to_string(k) + "]";
      const nlohmann::json& b = bindings[k];
      if (b.is_string()) {
        action.AddBinding(b.get<std::string>());
        continue;
      }
      // The composite name is matched with exact case here, unlike in AddCompositeBinding.
      if (!b.is_object() || StringOr(b, "composite") != "2DVector") {
        error = bat + ": expected a control path or a \"2DVector\" composite";
        return false;
      }
      auto composite = action.AddCompositeBinding("2DVector");
      for (const char* part : {"Up", "Down", "Left", "Right"}) {
        std::string key = part;
        // JSON keys are lower case: "Up" is looked up as "up". A missing key leaves that part
        // unbound.
        key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
        if (!b.contains(key)) continue;
        std::vector<std::string> paths;
        if (!ReadPaths(b[key], bat + "." + key, paths, error)) return false;
        for (std::string& p : paths) composite.With(part, std::move(p));
      }
    }
  }
  out = std::move(map);
  return true;
}

InputActionMap InputActionMap::DefaultPlayer() {
  InputActionMap map("Player");
  // WASD and the arrows are separate composites, so W with the right arrow gives no diagonal: both
  // have length 1 and WASD, bound first, wins.
  map.AddAction("Move")
      .AddBinding(std::string(kLeftStickPath))
      .Add2DVectorComposite("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d")
      .Add2DVectorComposite("<Keyboard>/upArrow", "<Keyboard>/downArrow", "<Keyboard>/leftArrow",
                            "<Keyboard>/rightArrow");
  return map;
}

}  // namespace engine
