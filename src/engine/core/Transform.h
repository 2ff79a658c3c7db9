#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class TransformWatcher;

// Position, rotation and scale of a GameObject and its place in the
// hierarchy. The world matrix is cached and refreshed when something above changes.
class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  // World space.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return Quat::ToEuler(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }
  Vector3 lossyScale() const;

  // Parent space.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 localEulerAngles() const { return Quat::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  void SetForward(const Vector3& direction) { SetRotation(Quat::LookRotation(direction)); }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const;

  void Translate(const Vector3& delta, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0)) {
    LookAt(target.position(), worldUp);
  }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names joined by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Change stamps let a cache skip unchanged poses: every change of a local
  // value or of the parent takes the next stamp. The world pose is as it was
  // when ChangeCount() read `count` unless this or a parent changed since.
  static uint64_t ChangeCount() { return changeCount_; }
  bool ChangedSince(uint64_t count) const {
    for (const Transform* t = this; t; t = t->parent_) {
      if (t->stamp_ > count) return true;
    }
    return false;
  }

 private:
  friend class ObjectWorld;
  friend class TransformWatcher;
  void MarkDirty();
  // A local value or the parent changed: the stamps, then the watchers below.
  void Changed();
  void TellWatchers();
  void AddWatcher(TransformWatcher& w);
  void RemoveWatcher(TransformWatcher& w);
  // Adds n to the watcher counts of this Transform and those above it.
  void CountWatchers(int n);
  void DetachFromParent();

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 world_{1.0f};
  mutable bool dirty_ = true;
  uint64_t stamp_ = 0;
  TransformWatcher* watchers_ = nullptr;  // of this Transform, a list through TransformWatcher::next_
  int watchedBelow_ = 0;                  // watchers of this Transform and all below it
  inline static uint64_t changeCount_ = 0;
};
