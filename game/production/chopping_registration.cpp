// Registers units, tools and their helpers under their class and field names.
#include "game/production/chopping_registration.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/enum_registry.h"
#include "engine/assets/struct_registry.h"
#include "game/control/tractor_animation_controller.h"
#include "game/control/wheel_rotator.h"
#include "game/production/choppable.h"
#include "game/production/choppable_data_so.h"
#include "game/production/choppable_manager.h"
#include "game/production/drill_controller.h"
#include "game/production/editor_custom_tools.h"
#include "game/production/saw_blade_controller.h"
#include "game/production/stacker.h"
#include "game/production/tractor_tool.h"
#include "game/production/tractor_tools_manager.h"
#include "game/production/unit.h"
#include "game/production/vacuum_controller.h"
#include "game/ui/money_tree_reward_panel.h"
#include "game/ui/tool_select_button.h"
#include "game/ui/ui_panel.h"

namespace woodyard {
namespace {

// Binds the string names used by data and scenes to enum values, struct fields and component
// members, so objects can be filled in, read and called by name. RegisterChoppingComponents is the
// only entry from outside; it passes one shared registry to RegisterUnits and then to
// RegisterTools. Components go into that registry, while enums and the data struct go through free
// functions that take no registry. Within a chain, Base links a class to its parent's entry, so a
// class lists just what it adds.
void RegisterUnits(engine::ComponentRegistry& registry) {
  // Registered as flags, so one value can combine several names, for example Tree together with
  // Stone. It comes ahead of ChoppableDataSO, whose unitType field needs these names.
  engine::RegisterEnum<UnitType>("UnitType",
                                 {{"None", UnitType::None},
                                  {"Tree", UnitType::Tree},
                                  {"Stone", UnitType::Stone},
                                  {"Breakables", UnitType::Breakables},
                                  {"All", UnitType::All}},
                                 /*flags=*/true);
  // No flags here: a tree has exactly one colour, and the values 0 to 4 are consecutive numbers,
  // not bits. Combining Green (1) and Pink (2) as bits would give 3, which is Yellow.
  engine::RegisterEnum<TreeType>("TreeType", {{"None", TreeType::None},
                                              {"Green", TreeType::Green},
                                              {"Pink", TreeType::Pink},
                                              {"Yellow", TreeType::Yellow},
                                              {"White", TreeType::White}});

  // unitType and maxHealth are inherited from UnitData but listed here with the rest, as this
  // struct names no base. A field added to UnitData therefore has to be added to this list as well
  // to be reachable by name.
  engine::RegisterStruct<ChoppableDataSO>("ChoppableDataSO")
      .Field("unitType", &ChoppableDataSO::unitType)
      .Field("maxHealth", &ChoppableDataSO::maxHealth)
      .Field("shakeAmount", &ChoppableDataSO::shakeAmount)
      .Field("shakeDuration", &ChoppableDataSO::shakeDuration)
      .Field("shakeVibrato", &ChoppableDataSO::shakeVibrato)
      .Field("shakeRandomness", &ChoppableDataSO::shakeRandomness)
      .Field("maxLeanAngle", &ChoppableDataSO::maxLeanAngle)
      .Field("sawDustParticle", &ChoppableDataSO::sawDustParticle)
      .Field("resourceData", &ChoppableDataSO::resourceData)
      .Field("convertibleResourceData", &ChoppableDataSO::convertibleResourceData);

  // Id is part of the unit's save key, so a unit with Id 7 uses the record ending in "UnitNum7";
  // changing the Id of a placed unit cuts it off from what it saved before. TakeDamage and
  // GetDestroyed are called through Unit&, and as both are virtual, a Choppable runs its own
  // overrides without registering them again.
  registry.Register<Unit>("Unit")
      .Field("Id", &Unit::Id)
      .Field("unitData", &Unit::unitData)
      .Field("health", &Unit::health)
      .Derived("saveId", &Unit::saveId)
      .Method("TakeDamage",
              [](Unit& u, float damage, engine::Vec3 source) { u.TakeDamage(damage, source); })
      .Method("GetDestroyed", [](Unit& u) { u.GetDestroyed(); });

  // The dropped items and the tweens are runtime state and get no field; of the drops just their
  // count can be read. reseted is handed out as a copy from a const object, so it can be read by
  // name but not set. StageCount follows visualLevels: four entries there read as 4. SaveData
  // called from here acts on this unit directly and does not pass through the manager's queue.
  registry.Register<Choppable>("Choppable")
      .Base<Unit>()
      .Field("visualLevels", &Choppable::visualLevels)
      .Field("sawDustPosition", &Choppable::sawDustPosition)
      .Field("resourceDropPosition", &Choppable::resourceDropPosition)
      .Field("chopAudios", &Choppable::chopAudios)
      .Field("enableSaveLoad", &Choppable::enableSaveLoad)
      .Field("treeType", &Choppable::treeType)
      .Field("currentVisualLevel", &Choppable::currentVisualLevel)
      .Field("originalRotation", &Choppable::originalRotation)
      .Derived("reseted", [](const Choppable& c) { return c.reseted; })
      .Derived("SpawnedResourceCount", &Choppable::SpawnedResourceCount)
      .Derived("StageCount", &Choppable::StageCount)
      .Method("ResetChoppable", &Choppable::ResetChoppable)
      .Method("SaveData", &Choppable::SaveData);

  // The two readers can disagree: after one unit is added to an idle queue it is written at once,
  // so QueuedCount is already 0 while IsSaving stays true until the routine's next step finds the
  // queue empty. FlushSaveQueue ends that state within the call. intervalSave has an effect only
  // while perFrameSave is off.
  registry.Register<ChoppableManager>("ChoppableManager")
      .Field("perFrameSave", &ChoppableManager::perFrameSave)
      .Field("intervalSave", &ChoppableManager::intervalSave)
      .Derived("QueuedCount", &ChoppableManager::QueuedCount)
      .Derived("IsSaving", &ChoppableManager::IsSaving)
      .Method("FlushSaveQueue", &ChoppableManager::FlushSaveQueue);

  registry.Register<MoneyTreeRewardPanel>("MoneyTreeRewardPanel")
      .Base<UiPanel>()
      .Field("cashAmountText", &MoneyTreeRewardPanel::cashAmountText)
      .Field("rewardAmount", &MoneyTreeRewardPanel::rewardAmount)
      .Method("SetPanel", &MoneyTreeRewardPanel::SetPanel)
      .Method("RewardButton", &MoneyTreeRewardPanel::RewardButton);

  // The maintenance operations are offered as methods to be run by name; the list of units is the
  // one field.
  registry.Register<EditorCustomTools>("EditorCustomTools")
      .Field("choppables", &EditorCustomTools::choppables)
      .Method("FetchChoppables", &EditorCustomTools::FetchChoppables)
      .Method("AttachComponentToChildren", &EditorCustomTools::AttachComponentToChildren)
      .Method("AssignIdsToChoppables", &EditorCustomTools::AssignIdsToChoppables)
      .Method("SaveChoppablesState", &EditorCustomTools::SaveChoppablesState)
      .Method("FetchVisuals", &EditorCustomTools::FetchVisuals)
      .Method("RemoveMissingComponentsFromChildren",
              &EditorCustomTools::RemoveMissingComponentsFromChildren);
}

void RegisterTools(engine::ComponentRegistry& registry) {
  // Registered ahead of the tool classes; SelectTool further down takes a value of this enum as
  // its argument.
  engine::RegisterEnum<TractorToolType>("TractorToolType", {{"Saw", TractorToolType::Saw},
                                                            {"Vacuum", TractorToolType::Vacuum},
                                                            {"Drill", TractorToolType::Drill}});

  // The wrapper for Deactivate has disableVisual as a parameter, so a caller by name states
  // whether the visual goes too.
  registry
      .Register<TractorTool>("TractorTool")
      // "type" names the component in a scene file, so the tool kind goes by "toolType".
      .Field("toolType", &TractorTool::type)
      .Field("isActive", &TractorTool::isActive)
      .Field("visual", &TractorTool::visual)
      .Method("Activate", [](TractorTool& t) { t.Activate(); })
      .Method("Deactivate",
              [](TractorTool& t, bool disableVisual) { t.Deactivate(disableVisual); });

  // prevChoppables itself is not exposed, only its size, cast to int like the other counts: three
  // entries read as 3.
  registry.Register<SawBladeController>("SawBladeController")
      .Base<TractorTool>()
      .Field("sawAnimator", &SawBladeController::sawAnimator)
      .Field("animationName", &SawBladeController::animationName)
      .Field("inputReader", &SawBladeController::inputReader)
      .Field("sawRotateParticles", &SawBladeController::sawRotateParticles)
      .Field("sphereCollider", &SawBladeController::sphereCollider)
      .Field("allowedUnitTypes", &SawBladeController::allowedUnitTypes)
      .Field("choppableLayerMask", &SawBladeController::choppableLayerMask)
      .Field("sawBladeSound", &SawBladeController::sawBladeSound)
      .Field("strength", &SawBladeController::strength)
      .Field("superStrengthEnabled", &SawBladeController::superStrengthEnabled)
      .Field("superStrength", &SawBladeController::superStrength)
      .Field("simpleToolModel", &SawBladeController::simpleToolModel)
      .Field("superToolModel", &SawBladeController::superToolModel)
      .Derived("isRotating", [](const SawBladeController& s) { return s.isRotating; })
      .Derived(
          "TouchedCount",
          [](const SawBladeController& s) { return static_cast<int>(s.prevChoppables.size()); })
      .Method("SetSawBladeDamage", &SawBladeController::SetSawBladeDamage)
      .Method("EnableSuperTool", &SawBladeController::EnableSuperTool);

  // Two links deep: the drill reaches the saw's entries through its base and the tool's through
  // the saw's, so a field added to the saw reaches the drill too.
  registry.Register<DrillController>("DrillController")
      .Base<SawBladeController>()
      .Method("SetDrillDamage", &DrillController::SetDrillDamage);

  // simpleToolModel, superToolModel and EnableSuperTool share their names with the saw's but are
  // separate members, because the vacuum derives from TractorTool directly. A change to the saw's
  // list does not carry over to this one.
  registry.Register<VacuumController>("VacuumController")
      .Base<TractorTool>()
      .Field("suckPoint", &VacuumController::suckPoint)
      .Field("suckColliderPoint", &VacuumController::suckColliderPoint)
      .Field("vacuumRadius", &VacuumController::vacuumRadius)
      .Field("vacuumSpeed", &VacuumController::vacuumSpeed)
      .Field("resourceScaleSpeed", &VacuumController::resourceScaleSpeed)
      .Field("resourceSuckScale", &VacuumController::resourceSuckScale)
      .Field("vacuumWindParticles", &VacuumController::vacuumWindParticles)
      .Field("suckParticle", &VacuumController::suckParticle)
      .Field("suckParticlePlayInterval", &VacuumController::suckParticlePlayInterval)
      .Field("vacuumableLayerMask", &VacuumController::vacuumableLayerMask)
      .Field("stack", &VacuumController::stack)
      .Field("suckSound", &VacuumController::suckSound)
      .Field("vacuumCountUpdateInterval", &VacuumController::vacuumCountUpdateInterval)
      .Field("superVacuumEnabled", &VacuumController::superVacuumEnabled)
      .Field("superVacuumRadius", &VacuumController::superVacuumRadius)
      .Field("simpleToolModel", &VacuumController::simpleToolModel)
      .Field("superToolModel", &VacuumController::superToolModel)
      .Derived("DetectedCount", &VacuumController::DetectedCount)
      .Derived("vacuumedItemsCount", [](const VacuumController& v) { return v.vacuumedItemsCount; })
      .Method("SetVacuumRadius", &VacuumController::SetVacuumRadius)
      .Method("EnableSuperTool", &VacuumController::EnableSuperTool);

  // currentTool is read-only by name; changing the tool goes through SelectTool or
  // SelectDefaultTool, so their code runs with the switch.
  registry.Register<TractorToolsManager>("TractorToolsManager")
      .Field("controllable", &TractorToolsManager::controllable)
      .Field("defaultTool", &TractorToolsManager::defaultTool)
      .Field("tools", &TractorToolsManager::tools)
      .Field("toolButtons", &TractorToolsManager::toolButtons)
      .Derived("currentTool", [](const TractorToolsManager& m) { return m.currentTool; })
      .Method("SelectTool",
              [](TractorToolsManager& m, TractorToolType type) { m.SelectTool(type); })
      .Method("SelectDefaultTool", [](TractorToolsManager& m) { m.SelectDefaultTool(); })
      .Method("SetToolButtons", &TractorToolsManager::SetToolButtons);

  // Here toolType is the member's real name, while on TractorTool the same word stands for the
  // member type.
  registry.Register<ToolSelectButton>("ToolSelectButton")
      .Field("tractorToolsManager", &ToolSelectButton::tractorToolsManager)
      .Field("toolType", &ToolSelectButton::toolType)
      .Field("selectedImg", &ToolSelectButton::selectedImg)
      .Method("OnClick", &ToolSelectButton::OnClick);

  // Setting isSuperSpeedEnabled as a field only stores the value; EnableSuperSpeed runs code as
  // well.
  registry.Register<WheelRotator>("WheelRotator")
      .Field("inputReader", &WheelRotator::inputReader)
      .Field("wheels", &WheelRotator::wheels)
      .Field("superWheels", &WheelRotator::superWheels)
      .Field("rotation", &WheelRotator::rotation)
      .Field("speed", &WheelRotator::speed)
      .Field("wheelDust", &WheelRotator::wheelDust)
      .Field("isSuperSpeedEnabled", &WheelRotator::isSuperSpeedEnabled)
      .Method("EnableSuperSpeed", &WheelRotator::EnableSuperSpeed);

  registry.Register<TractorAnimationController>("TractorAnimationController")
      .Field("inputReader", &TractorAnimationController::inputReader)
      .Field("animator", &TractorAnimationController::animator);
}

}  // namespace

void RegisterChoppingComponents() {
  // The reference matters: with plain auto the entries would go into a local copy instead of the
  // shared registry.
  auto& registry = engine::ComponentRegistry::Get();
  RegisterUnits(registry);
  RegisterTools(registry);
}

}  // namespace woodyard
