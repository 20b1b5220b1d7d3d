// ControlSwitcher: the switch, the model swap and the tool-button group.
#include "game/control/control_switcher.h"

#include <string>

#include "engine/core/controlled_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_animation.h"
#include "game/control/default_tool_selector.h"
#include "game/control/movement_input.h"
#include "game/control/reset_transform.h"
#include "game/progression/tutorial_manager.h"

namespace woodyard {
namespace {

// Hands control from one controllable to another and keeps the scene around them in step. Awake
// turns the scene's list into a lookup list, Start switches its entries off and gives control to
// the default one, and SetControllable carries out the handover. The two SwithControlTo methods
// wrap that handover with the models, the entrance and exit, the resets, the tool buttons and the
// tutorial steps. Between switches, Update shows or hides the buttons according to the tractor's
// input.
const char* TypeName(ControllableType type) {
  return type == ControllableType::Tractor ? "Tractor" : "Player";
}

// The tutorial steps that getting into and out of the tractor complete.
constexpr int kEnterTractorStep = 0;
constexpr int kLeaveTractorStep = 4;

}  // namespace

void ControlSwitcher::Awake() {
  controllableDictionary.clear();
  for (const ControllableData& entry : controllables) {
    // The lookup searches the list built so far, so the first usable entry of a type wins. An
    // empty entry is not stored, and a later valid entry of the same type can still take its
    // place.
    if (GetControllable(entry.type) || !entry.controllable) {
      // A second entry of one type, or an empty one, would leave the switch ambiguous.
      engine::LogError(std::string("ControlSwitcher: ") +
                       (entry.controllable ? "a second controllable of type "
                                           : "no controllable set for type ") +
                       TypeName(entry.type) + " is ignored");
      continue;
    }
    controllableDictionary.emplace_back(entry.type, entry.controllable);
  }
}

// Needs the list that Awake filled. The default one is deactivated along with the rest, so its
// listeners hear a deactivation before their first activation.
void ControlSwitcher::Start() {
  for (auto& [type, controllable] : controllableDictionary) {
    if (Controllable* c = controllable.get()) c->DeactivateControl();
  }
  SetControllable(defaultControllableType);
}

Controllable* ControlSwitcher::GetControllable(ControllableType type) const {
  for (const auto& [t, controllable] : controllableDictionary) {
    if (t == type) return controllable.get();
  }
  return nullptr;
}

void ControlSwitcher::SetControllable(ControllableType type) {
  Controllable* current = currentControllable.get();
  // Asking for the type already in control raises no events, so listeners never see a deactivate
  // and activate pair for the same controllable.
  if (current && current->type == type) return;
  Controllable* next = GetControllable(type);
  if (!next) {
    // Checked before anything changes, so the one in control keeps it.
    engine::LogError(std::string("ControlSwitcher: no controllable of type ") + TypeName(type) +
                     " is registered; control stays where it is");
    return;
  }
  // The old one lets go before the new one takes over, so the two are not active together. The
  // current reference moves before ActivateControl, so a listener that reads it during activation
  // finds the new controllable.
  if (current) current->DeactivateControl();
  currentControllable = next;
  next->ActivateControl();
  // Whatever drives the input for the player (a scenario's `walk-to`) steers this one.
  engine::ControlledObject::Set(&next->gameObject());
}

void ControlSwitcher::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void ControlSwitcher::RestartButtonsAnimation(const char* id) {
  engine::GameObject* buttons = tractorButtons.gameObject();
  if (!buttons) return;
  if (auto* animation = buttons->GetComponent<engine::UiAnimation>()) animation->DORestartById(id);
}

void ControlSwitcher::SwithControlToTractor() {
  SetControllable(ControllableType::Tractor);

  SetShown(tractorPlayerModel, true);
  SetShown(playerModel, false);
  SetShown(entrance, false);
  SetShown(exit, true);

  if (ResetTransform* reset = playerResetTransform.get()) reset->TransformReset();

  if (engine::GameObject* buttons = tractorButtons.gameObject()) buttons->SetActive(true);
  RestartButtonsAnimation("SlideIn");

  TutorialManager::CompleteStep(kEnterTractorStep);
}

// The flag governs only the tractor's reset; the models, buttons and tool selection change either
// way.
void ControlSwitcher::SwithControlToPlayer(bool doReset) {
  TutorialManager::CompleteStep(kLeaveTractorStep);

  SetControllable(ControllableType::Player);

  SetShown(tractorPlayerModel, false);
  SetShown(playerModel, true);
  SetShown(entrance, true);
  SetShown(exit, false);

  if (doReset) {
    if (ResetTransform* reset = tractorResetTransform.get()) reset->TransformReset();
  }

  if (engine::GameObject* buttons = tractorButtons.gameObject()) buttons->SetActive(false);
  RestartButtonsAnimation("SlideOut");

  // The reference holds a plain component, so the cast looks for the interface at run time. It
  // gives null both for an empty reference and for a component that does not implement it.
  if (auto* tools = dynamic_cast<DefaultToolSelector*>(tractorToolsManager.get())) {
    tools->SelectDefaultTool();
  }
}

void ControlSwitcher::Update() {
  Controllable* current = currentControllable.get();
  if (!current || current->type != ControllableType::Tractor) return;
  engine::GameObject* buttons = tractorButtons.gameObject();
  MovementInput* input = tractorInput.get();
  if (!buttons || !input) return;
  // Polling here makes the flag current for this frame even if the input component updates later;
  // its own Update then finds the frame already read.
  input->Poll();
  const bool shown = !input->_movementInputDetected;
  if (buttons->activeSelf() != shown) buttons->SetActive(shown);
}

}  // namespace woodyard
