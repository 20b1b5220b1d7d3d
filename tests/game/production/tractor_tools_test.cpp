// The tractor's tools: the saw's per-frame cut (sphere at the collider's own radius, the unit-kind
// mask, one hit per collider, super strength, resets, the blade's spin), the vacuum's pull and
// capture (radius and super radius, capture distance, one burst per interval, the batched task
// report, items the stack cannot take left on the ground), and the tool manager's selection and
// control hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chopping_fixture.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/storage/save_file.h"
#include "game/control/controllable.h"
#include "game/control/movement_input.h"
#include "game/core/sound_manager.h"
#include "game/production/drill_controller.h"
#include "game/production/saw_blade_controller.h"
#include "game/production/stacker.h"
#include "game/production/tractor_tools_manager.h"
#include "game/production/vacuum_controller.h"
#include "game/progression/tutorial_manager.h"
#include "game/ui/tool_select_button.h"

namespace woodyard::production_test {
namespace {

// Tests drive the tractor's saw, drill, vacuum and tool manager frame by frame in a small
// simulated world and check health, positions, effects, sounds and task reports after a set number
// of frames. TractorToolTest builds the tractor and its input; VacuumTest and ToolsManagerTest
// derive from it and hang their own tools under the tractor, so moving the tractor moves the
// tools. The expected numbers rest on a step of 1/60 s, on tools sitting at known offsets from the
// origin, and on objects being fully wired before they are activated. Several checks compare
// against a count or position taken just before the action, so the order of statements inside a
// test matters.
class TestControllable : public Controllable {};

class TractorToolTest : public ChoppingTest {
 protected:
  // The audio log is reached through static calls rather than through the fixture, so it is
  // emptied here; the tests that count "suck" plays need to start from zero.
  TractorToolTest() {
    engine::AudioLog::Clear();
    auto* source = manager->gameObject().AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* sounds = manager->gameObject().AddComponent<SoundManager>();
    sounds->sfxAudioSource = source;

    tractor = world.CreateObject("Tractor");
    input = tractor->AddComponent<MovementInput>();
    // The stick is written by hand: a disabled input is not polled over.
    input->SetEnabled(false);
  }

  // A stopped effect (a component added at run time has already had its OnEnable).
  static engine::ParticleEffect* Effect(engine::GameObject* o) {
    // Setting playOnAwake comes too late for an effect that was enabled the moment it was added,
    // so the explicit stop and clear is what makes it start idle. Without it the blade test's
    // first isPlaying check would see a running effect.
    auto* effect = o->AddComponent<engine::ParticleEffect>();
    effect->playOnAwake = false;
    effect->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    return effect;
  }

  // The composite stays as written until the next call, so one Moving(true) holds for every frame
  // that follows. Moving(false) writes a zero vector, which is how a test puts the tractor at
  // rest.
  void Moving(bool moving) {
    input->SetMoveComposite(moving ? engine::Vec2{0, 1} : engine::Vec2{});
  }

  // T has to offer the SawBladeController fields set below; the mask test passes DrillController
  // and keeps it through a SawBladeController pointer. The saw is the tractor's child, 2 ahead of
  // it, so a unit at z 2.5 is 0.5 from the saw's centre and inside the default radius of 1.
  template <class T = SawBladeController>
  T* MakeSaw(UnitType allowed, float radius = 1.0f) {
    engine::GameObject* o = world.CreateObject("Saw", &tractor->transform());
    o->transform().SetLocalPosition({0, 0, 2});
    auto* sphere = o->AddComponent<engine::SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = true;
    auto* saw = o->AddComponent<T>();
    saw->sphereCollider = sphere;
    saw->inputReader = input;
    saw->allowedUnitTypes = allowed;
    // Units are searched for on this layer, so a collider on another layer goes unseen however
    // close it lies.
    saw->choppableLayerMask = engine::LayerMask::Of(treeLayer);
    saw->sawRotateParticles = Effect(o);
    auto* sound = o->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->loop = true;
    sound->clip = engine::AudioClipRef("saw_loop");
    saw->sawBladeSound = sound;
    auto* animator = o->AddComponent<engine::Animator>();
    animator->SetController({{"Rotate", engine::AnimatorParameterType::Bool}}, {});
    saw->sawAnimator = animator;
    saw->animationName = "Rotate";
    // The hash is filled in by hand and has to match both animationName and the parameter given to
    // the controller; otherwise GetBool("Rotate") would not follow the blade.
    saw->rotateAnimationHash = engine::Animator::StringToHash("Rotate");
    // Activation comes last, once the collider, input, effect, sound and animator are all in
    // place.
    saw->Activate();
    return saw;
  }

  // A tree standing in the saw's reach (the saw sits 2 ahead of the tractor at the origin).
  Choppable* TreeAt(engine::Vec3 at, UnitType type = UnitType::Tree, float health = 100,
                    int id = 0) {
    // The id goes into the object's name and on to MakeUnit, where it ends up in the unit's save
    // key: id 4 is looked up later as "R1UnitNum4". Tests with several units therefore give each
    // its own id.
    Choppable* unit =
        MakeUnit("Tree" + std::to_string(id), MakeData(type, health, logDef), 4, at, id);
    unit->transform().SetLocalScale({1, 1, 1});
    return unit;
  }

  engine::GameObject* tractor = nullptr;
  MovementInput* input = nullptr;
};

// ---- saw and drill ----

TEST_F(TractorToolTest, SawOfStrengthFiveFellsAHundredHealthUnitInTwentySeconds) {
  // At strength 5 a frame removes 5/60 of a point, so 100 health lasts 1200 frames. After 1 + 1188
  // frames about 1 point is left, and the tolerance of 0.2 covers a frame or two of difference.
  // The 14 further frames bring the total to 1203, just past the end.
  SawBladeController* saw = MakeSaw(UnitType::Tree);
  Choppable* tree = TreeAt({0, 0, 2.5f});
  Frames(1);
  Frames(60 * 20 - 12);
  EXPECT_GT(tree->health, 0.0f);
  EXPECT_NEAR(tree->health, 1.0f, 0.2f);
  Frames(14);
  EXPECT_EQ(tree->health, 0.0f);
  EXPECT_EQ(tasks->calls, std::vector<std::string>{"OnChopTree:1"});

  // The second tree stands where the first one did, so the first is switched off to leave a single
  // target. One second at 50 takes half of its 100 health; a single frame is worth 0.83, which is
  // why the tolerance is 1.
  saw->superStrength = 50;
  saw->EnableSuperTool(true);
  Choppable* second = TreeAt({0, 0, 2.5f}, UnitType::Tree, 100, 1);
  tree->gameObject().SetActive(false);
  Frames(1);
  Seconds(1.0f);
  EXPECT_NEAR(second->health, 50.0f, 1.0f) << "super strength applies";
}

// The rows fit one rule: every bit of the unit's kind must be present in the tool's mask.
// Tree|Stone against a Tree mask fails because the Stone bit is not covered, while None has no
// bits to cover and so passes any mask, even None.
TEST_F(TractorToolTest, ToolHitsOnlyUnitKindsWithinItsMask) {
  struct Case {
    UnitType allowed, unit;
    bool hit;
  };
  const Case cases[] = {
      {UnitType::Stone, UnitType::Tree, false},
      {UnitType::Tree, UnitType::Tree, true},
      {UnitType::Tree | UnitType::Stone, UnitType::Stone, true},
      {UnitType::Stone, UnitType::None, true},
      {UnitType::None, UnitType::None, true},
      {UnitType::None, UnitType::Tree, false},
      {UnitType::Tree, UnitType::Tree | UnitType::Stone, false},
      {UnitType::All, UnitType::Breakables, true},
  };
  SawBladeController* saw = MakeSaw<DrillController>(UnitType::None);
  int id = 0;
  // The mask is changed on the same live tool, so it has to be read again as the tool works. Each
  // unit is switched off after its check, leaving the next one alone in reach. The id has already
  // been raised when the message prints, so failures count cases from one.
  for (const Case& c : cases) {
    saw->allowedUnitTypes = c.allowed;
    Choppable* unit = TreeAt({0, 0, 2.5f}, c.unit, 100, id++);
    Frames(3);
    EXPECT_EQ(unit->health < 100, c.hit) << "case " << id;
    unit->gameObject().SetActive(false);
  }
}

// Damage is dealt per collider found, not per unit: two colliders at 5 per second take 10 in a
// second, leaving 90. One frame more or less shifts that by 0.17, within the tolerance of 0.2.
TEST_F(TractorToolTest, EachOverlappingColliderOfAUnitIsOneHit) {
  MakeSaw(UnitType::Tree);
  Choppable* tree = TreeAt({0, 0, 2.5f});
  auto* second = tree->gameObject().AddComponent<engine::SphereCollider>();
  second->radius = 0.4f;
  // A collider on a child carries no unit of its own, so it is no hit.
  engine::GameObject* branch = world.CreateObject("Branch", &tree->transform());
  // The branch gets the searched layer on purpose; on another layer the mask would skip it, and
  // the test would say nothing about colliders that have no unit on their own object.
  branch->layer = treeLayer;
  branch->AddComponent<engine::SphereCollider>()->radius = 0.4f;
  Frames(1);
  Seconds(1.0f);
  EXPECT_NEAR(tree->health, 90.0f, 0.2f) << "two colliders at 5 per second each";
}

// Scaled by 4, the 0.5 radius would reach 2.0. The far unit's centre is 2.1 ahead and its box
// starts about 1.6 ahead, so a scaled search would cut it and an unscaled one does not.
TEST_F(TractorToolTest, SearchUsesTheCollidersOwnRadiusUnscaledAndTheLayerMask) {
  SawBladeController* saw = MakeSaw(UnitType::Tree, 0.5f);
  saw->transform().SetLocalScale({4, 4, 4});
  Choppable* far = TreeAt({0, 0, 4.1f}, UnitType::Tree, 100, 0);   // 2.1 ahead of the saw
  Choppable* near = TreeAt({0, 0, 2.9f}, UnitType::Tree, 100, 1);  // box reaches within 0.4
  Choppable* other = TreeAt({0.5f, 0, 2.5f}, UnitType::Tree, 100, 2);
  // This unit's box overlaps the saw, so the layer is the one thing that keeps it whole.
  other->gameObject().layer = itemLayer;
  Frames(1);
  Seconds(0.5f);
  EXPECT_EQ(far->health, 100.0f);
  EXPECT_LT(near->health, 100.0f);
  EXPECT_EQ(other->health, 100.0f) << "not on the searched layer";
}

// Reset here means that the cutting state ends: the reseted flag is set and the shake stops. The
// damage already done stays, so returning to a half-cut unit continues from the same health.
TEST_F(TractorToolTest, UnitLeftBehindIsResetOnTheNextFrameAndKeepsItsHealth) {
  MakeSaw(UnitType::Tree);
  Choppable* tree = TreeAt({0, 0, 2.5f});
  Frames(1);
  Seconds(0.5f);
  const float cut = tree->health;
  ASSERT_LT(cut, 100.0f);
  EXPECT_FALSE(tree->reseted);
  // The saw is a child of the tractor, so this one move takes it 30 units away from the tree.
  tractor->transform().SetPosition({30, 0, 0});  // the tractor drives away
  Frames(2);
  EXPECT_TRUE(tree->reseted);
  EXPECT_FALSE(tree->shakeTween.IsActive());
  EXPECT_FLOAT_EQ(tree->health, cut);
}

TEST_F(TractorToolTest, BladeSpinsWhileMovingOrCuttingAndStopsOnceOtherwise) {
  SawBladeController* saw = MakeSaw(UnitType::Tree);
  Frames(2);
  EXPECT_FALSE(saw->isRotating);
  EXPECT_FALSE(saw->sawRotateParticles->isPlaying());

  // The count is taken before the blade starts because the effect may already have counted plays
  // during setup; the later check is therefore relative, plays + 1.
  const int plays = saw->sawRotateParticles->playCount();
  Moving(true);
  Frames(1);
  EXPECT_TRUE(saw->isRotating);
  EXPECT_TRUE(saw->sawRotateParticles->isPlaying());
  EXPECT_TRUE(saw->sawBladeSound->isPlaying());
  EXPECT_TRUE(saw->sawAnimator->GetBool("Rotate"));

  // With 1000 health the tree cannot be felled within the frames below, so it is the cutting that
  // keeps the blade turning once the stick is released.
  Choppable* tree = TreeAt({0, 0, 2.5f}, UnitType::Tree, 1000);
  Moving(false);
  Frames(10);
  EXPECT_TRUE(saw->isRotating) << "cutting while standing still";
  EXPECT_EQ(saw->sawRotateParticles->playCount(), plays + 1) << "started once";

  tree->TakeDamage(1e6f, {});  // a felled unit still in reach keeps the blade going
  Frames(2);
  EXPECT_TRUE(saw->isRotating);
  tree->gameObject().SetActive(false);
  Frames(1);
  EXPECT_FALSE(saw->isRotating);
  EXPECT_FALSE(saw->sawRotateParticles->isPlaying());
  EXPECT_FALSE(saw->sawBladeSound->isPlaying());
  EXPECT_FALSE(saw->sawAnimator->GetBool("Rotate"));

  Moving(true);
  Frames(1);
  ASSERT_TRUE(saw->sawBladeSound->isPlaying());
  // Checked without running a frame: Deactivate itself must stop the spin, sound and particles,
  // since an inactive tool no longer updates. The stick is still held forward, so in the frames
  // that follow it is inactivity alone that keeps the blade still.
  saw->Deactivate(false);  // the player leaves the tractor
  EXPECT_FALSE(saw->isRotating);
  EXPECT_FALSE(saw->sawBladeSound->isPlaying());
  EXPECT_FALSE(saw->sawRotateParticles->isPlaying());
  Frames(3);
  EXPECT_FALSE(saw->isRotating) << "an inactive tool does nothing";
}

// ---- vacuum ----

class VacuumTest : public TractorToolTest {
 protected:
  // The nozzle sits at height 1, the same height at which LogAhead drops its logs, so a log's z is
  // also its distance from the nozzle. Activation again waits until every reference is set.
  VacuumTest() {
    engine::GameObject* o = world.CreateObject("Vacuum", &tractor->transform());
    vacuum = o->AddComponent<VacuumController>();
    vacuum->type = TractorToolType::Vacuum;
    engine::GameObject* nozzle = world.CreateObject("Nozzle", &o->transform());
    nozzle->transform().SetLocalPosition({0, 1, 0});
    vacuum->suckPoint = nozzle;
    vacuum->suckColliderPoint = world.CreateObject("SuckSphere", &o->transform());
    vacuum->vacuumRadius = 3;
    vacuum->superVacuumRadius = 6;
    vacuum->vacuumableLayerMask = engine::LayerMask::Of(itemLayer);
    vacuum->suckSound = engine::AudioClipRef("suck");
    // A burst so short that every Play starts it afresh, so playCount counts the Play calls.
    engine::ParticleEffect* burst = Effect(world.CreateObject("Burst", &o->transform()));
    burst->loop = false;
    burst->mainDuration = 0.001f;
    burst->startLifetime = 0.001f;
    vacuum->suckParticle = burst;
    vacuum->vacuumWindParticles = Effect(world.CreateObject("Wind", &o->transform()));
    stack = MakeStacker(9, ResourceType::Wood);
    stack->transform().SetParent(&tractor->transform(), false);
    stack->transform().SetLocalPosition({0, 1, -3});
    vacuum->stack = stack;
    vacuum->Activate();
  }

  // A log dropped by `unit` lying `ahead` units in front of the nozzle.
  ChoppableResource* LogAhead(float ahead, Choppable* unit = nullptr) {
    Resource* item = Spawn(logDef, {0, 1, ahead});
    auto* log = dynamic_cast<ChoppableResource*>(item);
    // Drop and unit are linked both ways, as the capture tests need: the log names its unit, and
    // the unit lists the log, which is what SpawnedResourceCount reports. Without a unit the log
    // belongs to nobody.
    if (unit && log) {
      log->parentChoppable = unit;
      unit->spawnedResources.emplace_back(log);
    }
    return log;
  }

  VacuumController* vacuum = nullptr;
  Stacker* stack = nullptr;
};

// The sphere's centre lies one radius ahead of the nozzle, so it covers z 0 to 6 with radius 3 and
// z 0 to 12 with the super radius of 6. The log at 2 is inside both, the one at 11 only inside the
// second.
TEST_F(VacuumTest, CaptureSphereSitsAheadOfTheNozzleByTheRadiusInUse) {
  ChoppableResource* near = LogAhead(2);
  ChoppableResource* far = LogAhead(11);
  Frames(1);
  EXPECT_EQ(vacuum->suckColliderPoint->position(), (engine::Vec3{0, 1, 3}));
  EXPECT_EQ(vacuum->DetectedCount(), 1);
  EXPECT_LT(near->transform().position().z, 2.0f) << "pulled toward the nozzle";

  vacuum->EnableSuperTool(true);
  Frames(1);
  EXPECT_EQ(vacuum->suckColliderPoint->position(), (engine::Vec3{0, 1, 6}));
  EXPECT_EQ(vacuum->DetectedCount(), 2);
  EXPECT_LT(far->transform().position().z, 11.0f);
}

TEST_F(VacuumTest, ItemFiveAwayArrivesInHalfASecondShrinkingAtTwoPerSecond) {
  Choppable* unit = TreeAt({20, 0, 0}, UnitType::Tree, 100, 4);
  Frames(1);
  ChoppableResource* log = LogAhead(5, unit);
  Frames(26);
  EXPECT_EQ(log->transform().localScale(), vacuum->resourceSuckScale) << "0.43 s to shrink";
  Frames(3);
  EXPECT_TRUE(log->gameObject().activeSelf()) << "0.17 short of the nozzle";
  EXPECT_EQ(stack->StackedItemCount(), 0);
  Frames(1);
  EXPECT_EQ(stack->StackedItemCount(), 1) << "captured in its 30th frame";
  EXPECT_EQ(vacuum->DetectedCount(), 0);
  EXPECT_EQ(unit->SpawnedResourceCount(), 0) << "no longer its unit's drop";
  EXPECT_TRUE(engine::SaveFile::KeyExists("R1UnitNum4")) << "the unit is queued for saving";
  EXPECT_EQ(engine::AudioLog::Count("suck"), 1);
  const engine::AudioPlay* played = engine::AudioLog::Last();
  ASSERT_NE(played, nullptr);
  EXPECT_GE(played->pitch, 0.9f);
  EXPECT_LE(played->pitch, 1.1f);
}

// The sound is played per item and the burst is limited by an interval, so three captures in one
// frame give three sounds and one burst. The report timer is zeroed by hand to start the half
// second at a known frame.
TEST_F(VacuumTest, CapturesInOneFrameShareOneBurstAndAreReportedEveryHalfSecond) {
  Seconds(0.3f);  // longer than the burst interval since the vacuum came on
  tasks->calls.clear();
  vacuum->vacuumCountUpdateTimer = 0;
  const int bursts = vacuum->suckParticle->playCount();
  for (int i = 0; i < 3; ++i) LogAhead(0.05f);
  Frames(1);
  EXPECT_EQ(stack->StackedItemCount(), 3);
  EXPECT_EQ(vacuum->suckParticle->playCount(), bursts + 1);
  EXPECT_EQ(engine::AudioLog::Count("suck"), 3);
  EXPECT_EQ(vacuum->vacuumedItemsCount, 3);

  LogAhead(0.05f);  // 1/60 s after the last burst: no burst of its own
  Frames(1);
  EXPECT_EQ(vacuum->suckParticle->playCount(), bursts + 1);
  EXPECT_EQ(engine::AudioLog::Count("suck"), 4);
  // Frames since the timer was zeroed: 1 + 1 + 27 = 29, just under the 30 that make half a second.
  // Three more pass it and report all four logs; a further 31 reach 63 and pass the second report
  // at 60, now with a count of 0.
  Frames(27);
  EXPECT_TRUE(tasks->calls.empty()) << "reports wait for the half second";
  Frames(3);
  EXPECT_EQ(tasks->calls, std::vector<std::string>{"OnVacuumWood:4"});
  Frames(31);
  EXPECT_EQ(tasks->calls, (std::vector<std::string>{"OnVacuumWood:4", "OnVacuumWood:0"}))
      << "reported even when nothing came in";
  LogAhead(0.05f);
  Frames(1);
  EXPECT_EQ(vacuum->suckParticle->playCount(), bursts + 2) << "the interval has passed";
}

// All three logs are in range while the stack is still empty, yet the one left over must not have
// moved at all. Items already on their way therefore have to count against the two places, not
// just those that have arrived.
TEST_F(VacuumTest, ItemsTheStackCannotTakeStayOnTheGround) {
  Choppable* unit = TreeAt({20, 0, 0}, UnitType::Tree, 100, 6);
  Frames(1);
  tasks->calls.clear();
  Resource* stone = Spawn(stoneDef, {0, 1, 1});
  stack->maxItems = 2;
  const float placed[] = {1, 1.5f, 2};
  std::vector<ChoppableResource*> logs;
  for (float z : placed) logs.push_back(LogAhead(z, unit));
  Frames(60);
  EXPECT_EQ(stone->transform().position(), (engine::Vec3{0, 1, 1})) << "wrong kind: not pulled";
  EXPECT_TRUE(stone->gameObject().activeSelf());
  EXPECT_EQ(stack->StackedItemCount(), 2);
  EXPECT_EQ(vacuum->DetectedCount(), 0);
  ASSERT_EQ(unit->SpawnedResourceCount(), 1);
  ChoppableResource* left = unit->spawnedResources[0].get();
  // The test does not assume which log is left behind, since that depends on the order in which
  // they are found. The index leads back to the log's starting z; a log that is not in the list
  // gives logs.size(), and the assertion below stops before placed is read out of range.
  const size_t which = size_t(std::find(logs.begin(), logs.end(), left) - logs.begin());
  ASSERT_LT(which, logs.size());
  EXPECT_TRUE(left->gameObject().activeSelf()) << "no room: left where it lay";
  EXPECT_EQ(left->transform().position(), (engine::Vec3{0, 1, placed[which]}));
  EXPECT_EQ(left->transform().localScale(), engine::Vec3::One());
  ASSERT_FALSE(tasks->calls.empty());
  EXPECT_EQ(tasks->calls.front(), "OnVacuumWood:2") << "only captured items are reported";
}

TEST_F(VacuumTest, ItemRefusedAtTheNozzleIsLetFallInsteadOfVanishing) {
  Choppable* unit = TreeAt({20, 0, 0}, UnitType::Tree, 100, 8);
  Frames(1);
  ChoppableResource* log = LogAhead(2, unit);
  Frames(3);
  ASSERT_EQ(vacuum->DetectedCount(), 1);
  // The restriction is set once the log is already detected and moving, so the refusal happens on
  // arrival rather than at detection. From 2 away the trip takes about 12 frames, and 3 + 20 are
  // run. Full scale and a non-kinematic body show the pull has been undone.
  stack->forcedRestriction = true;
  Frames(20);
  EXPECT_TRUE(log->gameObject().activeSelf());
  EXPECT_EQ(log->transform().localScale(), engine::Vec3::One());
  EXPECT_FALSE(log->rb->isKinematic);
  EXPECT_EQ(stack->StackedItemCount(), 0);
  EXPECT_EQ(unit->SpawnedResourceCount(), 1) << "still its unit's drop";
  EXPECT_EQ(vacuum->vacuumedItemsCount, 0);
}

// Five frames cover 0.83 of the 2.5 units. Switching off freezes the log's position, its scale and
// the report timer exactly; after switching on again the remaining 1.67 takes about 10 frames,
// well within the 20 run.
TEST_F(VacuumTest, ItemsBeingPulledWaitWhileTheVacuumIsOff) {
  ChoppableResource* log = LogAhead(2.5f);
  Frames(5);
  vacuum->Deactivate(false);
  EXPECT_FALSE(vacuum->vacuumWindParticles->isPlaying());
  const engine::Vec3 stopped = log->transform().position();
  const engine::Vec3 scale = log->transform().localScale();
  const float timer = vacuum->vacuumCountUpdateTimer;
  Frames(30);
  EXPECT_EQ(log->transform().position(), stopped);
  EXPECT_EQ(log->transform().localScale(), scale);
  EXPECT_EQ(vacuum->vacuumCountUpdateTimer, timer) << "timers run only while active";
  vacuum->Activate();
  EXPECT_TRUE(vacuum->vacuumWindParticles->isPlaying());
  Frames(20);
  EXPECT_EQ(stack->StackedItemCount(), 1);
}

// ---- tool manager ----

class ToolsManagerTest : public TractorToolTest {
 protected:
  ToolsManagerTest() {
    controllable = tractor->AddComponent<TestControllable>();
    controllable->type = ControllableType::Tractor;
    tools = tractor->AddComponent<TractorToolsManager>();
    tools->controllable = controllable;
    // Tools and buttons are added in the same order, so index 0 is the saw, 1 the vacuum and 2 the
    // drill, in both lists and in the "100" strings. The drill slot holds a plain
    // SawBladeController, as selection goes by the type field.
    for (auto type : {TractorToolType::Saw, TractorToolType::Vacuum, TractorToolType::Drill}) {
      engine::GameObject* o =
          world.CreateObject("Tool" + std::to_string(int(type)), &tractor->transform());
      // The two branches yield pointers to different classes, so one is cast to the shared base to
      // give the conditional a common type.
      TractorTool* tool = type == TractorToolType::Vacuum
                              ? static_cast<TractorTool*>(o->AddComponent<VacuumController>())
                              : o->AddComponent<SawBladeController>();
      tool->type = type;
      tool->visual = world.CreateObject("Model", &o->transform());
      tools->tools.emplace_back(tool);
      engine::GameObject* b = world.CreateObject("Button" + std::to_string(int(type)));
      auto* button = b->AddComponent<ToolSelectButton>();
      button->tractorToolsManager = tools;
      button->toolType = type;
      button->selectedImg = world.CreateObject("Selected", &b->transform());
      tools->toolButtons.emplace_back(button);
    }
    tutorial = manager->gameObject().AddComponent<TutorialManager>();
    tutorial->tutorialData.resize(7);  // the seven steps, without start actions
  }

  TractorTool* Tool(int i) const { return tools->tools[size_t(i)].get(); }
  // Shown models, and shown button marks, as "100".
  std::string Models() const {
    std::string s;
    for (const auto& t : tools->tools) s += t->visual->activeSelf() ? '1' : '0';
    return s;
  }
  // Marks walks the buttons and Models the tools, so their lengths can differ: with the drill tool
  // removed, the models read "10" while the marks still read "100".
  std::string Marks() const {
    std::string s;
    for (const auto& b : tools->toolButtons) s += b->selectedImg->activeSelf() ? '1' : '0';
    return s;
  }

  TestControllable* controllable = nullptr;
  TractorToolsManager* tools = nullptr;
  TutorialManager* tutorial = nullptr;
};

// Being selected and being active are separate states: the default tool is current, shown and
// marked from the first frame, but it runs only between ActivateControl and DeactivateControl.
TEST_F(ToolsManagerTest, DefaultToolIsCurrentAndWaitsForControl) {
  Frames(1);
  EXPECT_EQ(tools->GetCurrentTool(), Tool(0));
  EXPECT_EQ(Models(), "100");
  EXPECT_EQ(Marks(), "100");
  EXPECT_FALSE(Tool(0)->isActive);

  controllable->ActivateControl();
  EXPECT_TRUE(Tool(0)->isActive);
  controllable->DeactivateControl();
  EXPECT_FALSE(Tool(0)->isActive);
  EXPECT_EQ(Models(), "100") << "the model stays while the player is out";
}

TEST_F(ToolsManagerTest, SelectionSwapsModelsAndMarksAndIgnoresTheCurrentOrAMissingTool) {
  Frames(1);
  controllable->ActivateControl();
  tools->toolButtons[1]->OnClick();
  EXPECT_EQ(tools->GetCurrentTool(), Tool(1));
  EXPECT_TRUE(Tool(1)->isActive);
  EXPECT_FALSE(Tool(0)->isActive);
  EXPECT_EQ(Models(), "010");
  EXPECT_EQ(Marks(), "010");
  EXPECT_EQ(tutorial->tutorialIndex, 0) << "not the vacuum step";

  // Choosing the current tool again must leave it running, neither switching it off nor hiding its
  // model.
  tools->SelectTool(TractorToolType::Vacuum);
  EXPECT_TRUE(Tool(1)->isActive);
  EXPECT_EQ(Models(), "010");

  // Only the manager's list entry goes; the drill's button stays. A request for a type with no
  // entry is logged and the current tool kept, so the tractor is never left without one.
  tools->tools.pop_back();  // a tractor without a drill
  tools->SelectTool(TractorToolType::Drill);
  EXPECT_EQ(tools->GetCurrentTool(), Tool(1));
  EXPECT_TRUE(log.Contains("no tool of type 2"));

  // Control has not been given up at this point, yet the default tool comes back inactive: unlike
  // a click on a button, this call selects without activating.
  tools->SelectDefaultTool();  // the player leaves the tractor
  EXPECT_EQ(tools->GetCurrentTool(), Tool(0));
  EXPECT_FALSE(Tool(0)->isActive);
  EXPECT_EQ(Models(), "10");
  EXPECT_EQ(Marks(), "100");
}

// The drill comes first to show that a tool change alone does not advance step 2; it takes the
// vacuum.
TEST_F(ToolsManagerTest, PickingTheVacuumInTutorialStepTwoMovesTheTutorialOn) {
  Frames(1);
  tutorial->tutorialIndex = 2;
  tools->SelectTool(TractorToolType::Drill);
  EXPECT_EQ(tutorial->tutorialIndex, 2);
  tools->SelectTool(TractorToolType::Vacuum);
  EXPECT_EQ(tutorial->tutorialIndex, 3);

  tutorial->SetIsTutorial(false);
  tutorial->tutorialIndex = 2;
  // The vacuum is still current from above and picking the current tool again is ignored, so the
  // saw is selected in between. Without it the last check would pass without testing the finished
  // tutorial.
  tools->SelectTool(TractorToolType::Saw);
  tools->SelectTool(TractorToolType::Vacuum);
  EXPECT_EQ(tutorial->tutorialIndex, 2) << "the tutorial is over";
}

// Disabling the manager drops its handlers and enabling adds them back. The count of 1 guards
// against enabling adding a second handler on top of the first, which would run the tool's
// activation twice per event.
TEST_F(ToolsManagerTest, ControlHooksSurviveDisableAndEnable) {
  Frames(1);
  tools->SetEnabled(false);
  controllable->ActivateControl();
  EXPECT_FALSE(Tool(0)->isActive) << "not heard while disabled";
  tools->SetEnabled(true);
  // Control has to be activated again because the call made while the manager was disabled is not
  // replayed when it is enabled.
  controllable->ActivateControl();
  EXPECT_TRUE(Tool(0)->isActive);
  EXPECT_EQ(controllable->onActivateControl.Count(), 1) << "subscribed once";
  controllable->DeactivateControl();
  EXPECT_FALSE(Tool(0)->isActive);
}

}  // namespace
}  // namespace woodyard::production_test
