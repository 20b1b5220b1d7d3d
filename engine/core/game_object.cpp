/*
 * Works out the active state of objects, moves them between parents and scenes, and resolves
 * paths, with the component calls that pass through to the owning object. Activity is not cached:
 * it is read by walking up the parent chain, and the world is asked to start or stop a subtree
 * when that result changes. Components reach the world through their object, so attaching comes
 * before nearly all of their other calls. Scene lookup begins at the root lists that Reparent
 * keeps in step with the tree.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World* world, Scene* scene, std::string n)
    : name(std::move(n)), world_(world), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  // The walk starts at the object itself, so one cleared flag anywhere up the chain makes the
  // result false.
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return !destroyed_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  Transform* p = transform_.parent();
  bool parentActive = !p || p->gameObject().activeInHierarchy();
  activeSelf_ = active;
  // Under an inactive parent only the flag is stored: the effective state stays false either way,
  // so the world has nothing to start or stop.
  if (!parentActive) return;
  if (active) {
    world_->ActivateSubtree(this);
  } else {
    world_->DeactivateSubtree(this, true);
  }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Set before the world sees the component, because the Component methods below reach their
  // object and world through this pointer.
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy()) world_->Wake(raw);
  return raw;
}

std::string GameObject::Path() const {
  std::string path = name;
  for (const Transform* t = transform_.parent(); t; t = t->parent()) {
    path = t->gameObject().name + "/" + path;
  }
  return path;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  World* w = World::Current();
  return w ? w->FindObject(nameOrPath, false) : nullptr;
}

void GameObject::Reparent(Transform* parent, bool worldPositionStays) {
  // World pose and activity depend on the old parent chain, so they are read before any link
  // changes.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scale = transform_.lossyScale();
  bool wasActive = activeInHierarchy();

  if (transform_.parent_) {
    transform_.DetachFromParent();
  } else if (scene_) {
    // A parentless object is listed in its scene's roots. Left there, it would still be matched as
    // a root by Scene::FindPath after the move.
    std::erase(scene_->roots_, this);
  }
  if (parent) {
    parent->children_.push_back(&transform_);
    transform_.parent_ = parent;
    Scene* newScene = parent->gameObject().scene_;
    if (newScene != scene_) {
      // Children follow their root's scene.
      std::vector<Transform*> stack{&transform_};
      while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().scene_ = newScene;
        for (Transform* c : t->children_) stack.push_back(c);
      }
    }
  } else if (scene_) {
    scene_->roots_.push_back(this);
  }

  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
    // World scale 6 under a parent of scale 2 gives local scale 3. A parent axis near zero keeps
    // the world value instead of dividing.
    Vec3 parentScale = parent ? parent->lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
    transform_.localScale_ = {div(scale.x, parentScale.x), div(scale.y, parentScale.y),
                              div(scale.z, parentScale.z)};
  }

  bool isActive = activeInHierarchy();
  if (wasActive && !isActive) {
    world_->DeactivateSubtree(this, false);
  } else if (!wasActive && isActive) {
    world_->ActivateSubtree(this);
  }
}

int GameObject::RootSiblingIndex() const {
  return world_->RootSiblingIndex(this);
}

// ---- Component ----

Transform& Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::name() const {
  return gameObject_->name;
}
const std::string& Component::tag() const {
  return gameObject_->tag;
}
bool Component::CompareTag(std::string_view t) const {
  return gameObject_->tag == t;
}

void Component::Update() {
  if (gameObject_ && updateIndex_ >= 0) {
    gameObject_->world_->SkipFrameCall(*this, World::kCallsUpdate);
  }
}

void Component::LateUpdate() {
  if (gameObject_ && updateIndex_ >= 0) {
    gameObject_->world_->SkipFrameCall(*this, World::kCallsLateUpdate);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  if (!gameObject_->activeInHierarchy()) return;
  if (enabled) {
    gameObject_->world_->Wake(this);
  } else if (onEnableCalled_) {
    // Passed on only if onEnableCalled_ is set; otherwise the cleared flag is the whole change.
    gameObject_->world_->DisableComponent(this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return gameObject_->world_->StartRoutine(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
  gameObject_->world_->StopRoutine(handle);
}

void Component::StopAllRoutines() {
  gameObject_->world_->StopRoutinesOf(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
  return gameObject_->world_->IsRoutineRunning(handle);
}

// ---- Scene ----

GameObject* Scene::FindPath(std::string_view path) const {
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  // "Camp/Tent/Bed" gives the head "Camp" and passes "Tent/Bed" on to that root's transform.
  // Without a slash the head is the whole path.
  std::string_view head = path.substr(0, slash);
  for (GameObject* root : roots_) {
    if (root->name != head || root->destroyed_) continue;
    if (slash == std::string_view::npos) return root;
    // A root that lacks the child does not end the search, since several roots may share a name.
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace engine
