#pragma once

class Transform;

// Hears when the world pose of the Transform it watches may have changed:
// that Transform or one above it moved, turned, scaled or changed parent (or
// its parent went away). A change costs a Transform nobody watches one check;
// it walks down only into the branches that hold watchers.
class TransformWatcher {
 public:
  TransformWatcher() = default;
  virtual ~TransformWatcher();  // stops watching
  TransformWatcher(const TransformWatcher&) = delete;
  TransformWatcher& operator=(const TransformWatcher&) = delete;

  // Watches t from now on (and stops watching the one before); null stops.
  void Watch(Transform* t);
  Transform* watched() const { return watched_; }

  // Called during the change: it must not change Transforms itself.
  virtual void TransformChanged() = 0;

 private:
  friend class Transform;
  Transform* watched_ = nullptr;
  TransformWatcher* next_ = nullptr;  // the next watcher of the same Transform
};
