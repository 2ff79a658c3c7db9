/*
 * A watcher has one link, so it leaves its old list before joining another.
 */
#include "engine/core/TransformWatcher.h"

#include "engine/core/Transform.h"

TransformWatcher::~TransformWatcher() { Watch(nullptr); }

void TransformWatcher::Watch(Transform* t) {
  if (t == watched_) return;
  if (watched_) watched_->RemoveWatcher(*this);
  if (t) t->AddWatcher(*this);
}
