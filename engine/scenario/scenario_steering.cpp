// ScenarioSteering: the steered object, the stick mapping and the `walk-to` command.
#include "engine/scenario/scenario_steering.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "engine/core/controlled_object.h"
#include "engine/core/game_object.h"
#include "engine/core/scenario_hooks.h"
#include "engine/core/world.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/nav/navigation_service.h"
#include "engine/physics/character_mover.h"
#include "engine/scenario/scenario_number.h"

namespace engine {
namespace {

constexpr float kWalkToGameSeconds = 60.0f;
// A frozen time scale must not hang the run: at most this much real time passes too.
constexpr float kWalkToRealSeconds = 600.0f;
// Path corners closer than this are taken as reached.
constexpr float kCornerReached = 0.25f;

float& StickYaw() {
  static float yaw = 0.0f;
  return yaw;
}

float FlatDistance(Vec3 a, Vec3 b) {
  Vec3 d = b - a;
  return std::sqrt(d.x * d.x + d.z * d.z);
}

std::string Metres(float m) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f m", m);
  return buf;
}

// Where to head for: the first path corner not yet reached, else the target itself.
Vec3 NextAim(const NavPath& path, Vec3 from, Vec3 target) {
  for (size_t i = 1; i < path.corners.size(); ++i) {
    if (FlatDistance(from, path.corners[i]) > kCornerReached) {
      // The path's end is only the reachable point nearest the target; past it, push on.
      return i + 1 == path.corners.size() ? target : path.corners[i];
    }
  }
  return target;
}

bool WalkTo(ScenarioContext& ctx, const ScenarioArgs& args, std::string& error) {
  float radius = 0.5f;
  if (args.empty() || args.size() > 2 ||
      (args.size() == 2 && !ParseScenarioNumber(args[1], radius)) || radius < 0) {
    error = "malformed: usage walk-to \"PATH\" [RADIUS]";
    return false;
  }
  const std::string& targetPath = args[0];
  // The control the move action reads, which the `stick` command holds too.
  const std::string_view stick = InputActionMap::kLeftStickPath;
  World& world = ctx.world();
  auto letGo = [&] { world.Service<InputSystem>().SetVirtualStick(stick, Vec2{}); };

  NavigationService* nav = world.FindService<NavigationService>();
  if (!nav && NavigationService::HasWalkableGround(world))
    nav = &world.Service<NavigationService>();
  NavPath path;
  const double start = world.clock().time;
  const int maxFrames = int(std::ceil(kWalkToRealSeconds / std::max(ctx.frameDelta(), 1e-3f)));
  for (int frame = 0;; ++frame) {
    GameObject* target = ctx.FindObject(targetPath, false);
    if (!target) {
      letGo();
      error = "walk-to: no active object \"" + targetPath + "\"";
      return false;
    }
    GameObject* steered = ScenarioSteering::SteeredObject();
    if (!steered) {
      letGo();
      error = "walk-to: nothing to steer (no ControlledObject named and no active CharacterMover)";
      return false;
    }
    const Vec3 from = steered->transform().position();
    const Vec3 to = target->transform().position();
    const float distance = FlatDistance(from, to);
    if (distance <= radius) {
      letGo();
      return true;
    }
    if (world.clock().time - start >= kWalkToGameSeconds || frame >= maxFrames) {
      letGo();
      error = "walk-to \"" + targetPath + "\": '" + steered->name + "' still " + Metres(distance) +
              " away after 60 s";
      return false;
    }
    Vec3 aim = to;
    if (nav && nav->FindPath(from, to, &path)) aim = NextAim(path, from, to);
    world.Service<InputSystem>().SetVirtualStick(stick, ScenarioSteering::StickFor(aim - from));
    ctx.StepFrame();
  }
}

}  // namespace

GameObject* ScenarioSteering::SteeredObject() {
  if (GameObject* o = ControlledObject::Get(); o && o->activeInHierarchy()) return o;
  World* w = World::Current();
  if (!w) return nullptr;
  std::vector<CharacterMover*> movers;
  w->FindObjectsOfType<CharacterMover>(movers);
  for (CharacterMover* m : movers) {
    if (m->enabled()) return &m->gameObject();
  }
  return nullptr;
}

void ScenarioSteering::SetStickYaw(float degrees) {
  StickYaw() = degrees;
}
float ScenarioSteering::stickYaw() {
  return StickYaw();
}

Vec2 ScenarioSteering::StickFor(Vec3 worldDirection) {
  Vec3 local = Quat::AngleAxis(-StickYaw(), Vec3::Up()) * worldDirection;
  return Vec2{local.x, local.z}.Normalized();
}

void RegisterSteeringHooks() {
  ScenarioHooks::Register("walk-to", WalkTo);
}

}  // namespace engine
