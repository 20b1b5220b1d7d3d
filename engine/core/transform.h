// Transform: local pose (position, rotation, scale) with a parent and ordered children. World
// values are derived by walking up the parent chain; hierarchies here are shallow.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Holds a game object's local pose and its links to parent and children. Only local values are
// stored: world getters compose them with the ancestors' on demand, and world setters convert
// back, so each such call costs a walk to the root. The links are raw pointers kept in both
// directions, and World also writes them directly when it creates an object.
class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  // Parent and children refer to this transform by address, so a copy would have links that nobody
  // points back to.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *gameObject_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) { localRotation_ = q.Normalized(); }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { localRotation_ = Quat::Euler(e); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  void SetPositionAndRotation(Vec3 p, Quat q);
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  void SetForward(Vec3 f) { SetRotation(Quat::LookRotation(f)); }

  Mat4 localToWorldMatrix() const;
  // Inverts the whole matrix, unlike InverseTransformPoint, which undoes one level at a time and
  // handles zero scale per axis.
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vec3 TransformPoint(Vec3 p) const;
  Vec3 InverseTransformPoint(Vec3 p) const;
  // Directions are only rotated; position and scale don't affect them, so length is kept.
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse() * d; }

  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vec3 eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes, while Translate moves along
    // world axes. Normalizing stops rounding error from building up over repeated calls.
    localRotation_ = (localRotation_ * Quat::Euler(eulerDegrees)).Normalized();
  }
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

  Transform* parent() const { return parent_; }
  Transform& root();
  // worldPositionStays keeps the world pose; false keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform& other) const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // This is the live list: reparenting, reordering or freeing a child while looping over it can
  // invalidate iterators.
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Finds a descendant by a child name or a "a/b/c" path, direct children first.
  Transform* Find(std::string_view path) const;

 private:
  friend class GameObject;
  friend class World;
  void DetachFromParent();

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  // Not owning: World holds the game objects, and a freed one leaves this list through
  // DetachFromParent.
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
