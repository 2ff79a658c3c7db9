/*
 * Keeps a pose in parent space and composes the world values on demand by walking up the parent
 * chain. The setters for world values convert them to parent space and go through the SetLocal
 * functions, which end in Changed(): it stamps the Transform, marks cached matrices below it stale
 * and then calls the watchers. A stale matrix is rebuilt when it is next read. Between calls, a
 * Transform that is not stale has no stale parent, which lets MarkDirty stop early. Watcher counts
 * include the whole branch, so a change of parent has to move them too.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/core/TransformWatcher.h"

// Watchers go first, while parent_ is still set, so that their counts come off the Transforms
// above too.
Transform::~Transform() {
  while (watchers_) RemoveWatcher(*watchers_);
  // The world tears hierarchies down child first; a leftover link is cut here.
  DetachFromParent();
  for (Transform* child : children_) {
    child->parent_ = nullptr;
    child->stamp_ = ++changeCount_;
    if (child->watchedBelow_) child->TellWatchers();
  }
}

// Marking comes before telling, so a watcher that reads the pose in its callback gets the new one.
void Transform::Changed() {
  dirty_ = false;  // force the walk so children hear it too
  MarkDirty();
  if (watchedBelow_) TellWatchers();
}

void Transform::TellWatchers() {
  // next_ is read after the call, so a watcher must not stop watching from inside
  // TransformChanged: RemoveWatcher clears that link.
  for (TransformWatcher* w = watchers_; w; w = w->next_) w->TransformChanged();
  for (Transform* child : children_) {
    if (child->watchedBelow_) child->TellWatchers();
  }
}

void Transform::AddWatcher(TransformWatcher& w) {
  w.watched_ = this;
  w.next_ = watchers_;
  watchers_ = &w;
  CountWatchers(1);
}

void Transform::RemoveWatcher(TransformWatcher& w) {
  for (TransformWatcher** at = &watchers_; *at; at = &(*at)->next_) {
    if (*at != &w) continue;
    *at = w.next_;
    w.watched_ = nullptr;
    w.next_ = nullptr;
    CountWatchers(-1);
    return;
  }
}

void Transform::CountWatchers(int n) {
  for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ += n;
}

void Transform::MarkDirty() {
  stamp_ = ++changeCount_;
  // The Transforms below a stale one are stale already, as reading a child's matrix refreshes its
  // parents first.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

// Multiplied up the chain instead of taken from the matrix, where scale is mixed in.
Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  Changed();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  Changed();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  Changed();
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  Quaternion r = Quat::Euler(eulerDegrees);
  if (worldSpace) {
    SetRotation(r * rotation());
  } else {
    SetLocalRotation(localRotation_ * r);
  }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 dir = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The whole branch leaves: with 3 watchers in it, the parent and those above it lose 3.
  if (watchedBelow_) parent_->CountWatchers(-watchedBelow_);
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A parent may not become its own descendant.
  for (Transform* t = newParent; t; t = t->parent_) {
    if (t == this) return;
  }
  // Read before detaching, as all three depend on the old parent.
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
    if (watchedBelow_) newParent->CountWatchers(watchedBelow_);
  }
  if (worldPositionStays) {
    Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1);
    localPosition_ = newParent ? newParent->InverseTransformPoint(pos) : pos;
    localRotation_ = newParent ? glm::normalize(glm::inverse(newParent->rotation()) * rot) : rot;
    // World scale 6 under a parent of 2 becomes local 3; an axis where the parent is 0 takes the
    // world value undivided.
    localScale_ = Vector3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                          parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                          parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
  }
  Changed();
  gameObject().world().OnParentChanged(gameObject());
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Takes the first child with a matching name and does not back up: if two children are called a
// and just the second holds b, "a/b" gives null. A trailing slash is ignored; an empty path gives
// null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->children_) {
      if (child->gameObject().name == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

// A Transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The range is that of the list without this one: in A, B, C, moving A to 1 gives B, A, C, and 9
  // puts it last.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}
