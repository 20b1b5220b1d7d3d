// GameObject: a named node of a scene with a tag, a layer, an active flag, a transform and
// components. Objects are owned by the world; code holds raw pointers only for the moment and
// Ref<> across frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  // For the scene loader and the registry: takes any component made elsewhere.
  Component* AttachComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* child : transform_.children()) {
      child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Path from the scene root, "Parent/Child".
  std::string Path() const;

  // Finds an active object by name, or by a "Root/Child" path, in the loaded scenes.
  static GameObject* Find(std::string_view nameOrPath);

  ~GameObject() override;

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  friend class Component;
  GameObject(World* world, Scene* scene, std::string name);

  void Reparent(Transform* parent, bool worldPositionStays);
  int RootSiblingIndex() const;

  World* world_;
  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroyed_ = false;       // freed at the end of the frame
  bool pendingDestroy_ = false;  // destroy was asked for
  bool persistent_ = false;
};

// A transform that can outlive its object: a handle to the object that yields its transform, null
// once the object is destroyed. Designer-set transform fields (spawn points, targets) use this; in
// a scene file it is written `{ "ref": PATH }`.
class TransformRef {
 public:
  TransformRef() = default;
  TransformRef(std::nullptr_t) {}
  TransformRef(GameObject* object) : object_(object) {}
  TransformRef(Transform* transform) : object_(transform ? &transform->gameObject() : nullptr) {}

  Transform* get() const {
    GameObject* o = object_.get();
    return o ? &o->transform() : nullptr;
  }
  Transform* operator->() const { return get(); }
  Transform& operator*() const { return *get(); }
  explicit operator bool() const { return object_.get() != nullptr; }
  bool operator==(const TransformRef& other) const { return get() == other.get(); }
  GameObject* gameObject() const { return object_.get(); }
  void reset() { object_.reset(); }

 private:
  Ref<GameObject> object_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
