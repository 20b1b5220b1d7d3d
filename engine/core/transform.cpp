/*
 * Converts between local and world poses by following parent_ upwards. Nothing is cached, so a
 * change to an ancestor shows in the next read. The world setters bring their argument into the
 * parent's space and store only local values. The hierarchy methods edit the parent's children_,
 * whose order is the sibling order; parent_ and that list have to change together.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quat Transform::rotation() const {
  Quat q = localRotation_;
  // Ancestors multiply on the left because a parent's rotation applies after its child's: root *
  // ... * parent * local.
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::SetRotation(Quat q) {
  localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  // Multiplies axis by axis and ignores rotation, so the result is only approximate when a rotated
  // transform sits under a non-uniformly scaled one.
  for (const Transform* t = parent_; t; t = t->parent_) s = Vec3::Scale(t->localScale_, s);
  return s;
}

Vec3 Transform::TransformPoint(Vec3 p) const {
  Vec3 r = localPosition_ + localRotation_ * Vec3::Scale(localScale_, p);
  return parent_ ? parent_->TransformPoint(r) : r;
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
  Vec3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
  Vec3 d = localRotation_.Inverse() * (local - localPosition_);
  // An axis scaled to nearly zero yields 0 instead of infinity: scale (2, 0, 1) with d (4, 5, 6)
  // gives (2, 0, 6).
  auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
  return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
  Vec3 d = worldTarget - position();
  if (d.SqrMagnitude() < kEpsilon) return;
  SetRotation(Quat::LookRotation(d, up));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  // From the back: teardown frees the last child first, so freeing many children stays linear.
  auto& siblings = parent_->children_;
  if (auto it = std::find(siblings.rbegin(), siblings.rend(), this); it != siblings.rend()) {
    // base() of a reverse iterator points one past its element, so it is advanced once to make
    // erase hit the match.
    siblings.erase(std::next(it).base());
  }
  parent_ = nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
  // Starts at this, so a transform counts as its own child and SetParent also refuses itself.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  gameObject_->Reparent(parent, worldPositionStays);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject_->RootSiblingIndex();
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  std::erase(list, this);
  // Clamped after the removal: with 4 siblings SetAsLastSibling passes 4, the list now holds 3,
  // and inserting at 3 appends.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name != head) continue;
    if (slash == std::string_view::npos) return child;
    // A failed branch doesn't end the search, since a later sibling of the same name may hold the
    // rest of the path.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace engine
