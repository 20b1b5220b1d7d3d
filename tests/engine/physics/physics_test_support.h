// Shared pieces of the physics component tests: a world with object builders and a component that
// writes every contact message it gets into a shared log as "receiver verb other".
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_test {

// Gives the component tests a ready world and a readable record of contact messages. A test class
// inherits the fixture beside the gtest base, builds objects with it and attaches logs that write
// to one shared list. Step advances the world by this fixed frame time, and Take hands over the
// lines gathered so far and empties the list.
constexpr float kDt = 1.0f / 60.0f;

class ContactLog : public Component {
 public:
  explicit ContactLog(std::vector<std::string>* log, std::string tag = {})
      : log_(log), tag_(std::move(tag)) {}
  void OnTriggerEnter(Collider& other) override { Write("enter", other); }
  void OnTriggerStay(Collider& other) override { Write("stay", other); }
  void OnTriggerExit(Collider& other) override { Write("exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    Write("hit", *c.collider);
    lastCollision = c;
  }
  Collision lastCollision;

 private:
  // Builds lines such as "Pad enter Item", with the tag directly after the receiver's name. Names
  // are copied as text, so a line stays readable after its objects are destroyed.
  void Write(const char* verb, const Collider& other) {
    log_->push_back(gameObject().name + tag_ + " " + verb + " " + other.gameObject().name);
  }
  std::vector<std::string>* log_;
  std::string tag_;
};

class PhysicsFixture {
 protected:
  World world;
  std::vector<std::string> log;

  GameObject* Object(const std::string& name, Vec3 position, int layer = Layers::kDefault) {
    // Layer and position are set before the builders add a collider, so they are in place when it
    // is created.
    GameObject* o = world.CreateObject(name);
    o->layer = layer;
    o->transform().SetPosition(position);
    return o;
  }
  // Takes full edge lengths, unlike the half extents used for bodies in PhysicsWorld.
  BoxCollider* Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false,
                   int layer = Layers::kDefault) {
    GameObject* o = Object(name, position, layer);
    auto* b = o->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
  }
  SphereCollider* Sphere(const std::string& name, Vec3 position, float radius,
                         int layer = Layers::kDefault) {
    auto* s = Object(name, position, layer)->AddComponent<SphereCollider>();
    s->radius = radius;
    return s;
  }
  // A sphere moved by code: a kinematic Rigidbody under it.
  SphereCollider* KinematicSphere(const std::string& name, Vec3 position, float radius = 0.5f) {
    SphereCollider* s = Sphere(name, position, radius);
    // Set before the first step, so the sphere is never simulated as a falling body.
    s->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
    return s;
  }
  BoxCollider* Ground() {
    // One unit thick and centred at -0.5, which puts the top surface at y = 0.
    return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, false, Layers::NameToLayer("Ground"));
  }
  ContactLog* Watch(GameObject& o, std::string tag = {}) {
    return o.AddComponent<ContactLog>(&log, std::move(tag));
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kDt);
  }
  // The log since the last call.
  std::vector<std::string> Take() {
    // Swapping empties the member in place, so the logs' pointers to it stay valid.
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
};

}  // namespace engine::physics_test
