/*
 * Works out what a UI object inherits from the objects above it. Root starts a fresh Node from the
 * canvas, Child copies the parent's Node and places the child within it, and both end in Enter,
 * which folds in the object's own CanvasGroup and ScrollView. Because each Node is a copy,
 * siblings never see each other's changes.
 */
#include "engine/ui/WidgetWalker.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"

namespace {

void ClipTo(WidgetWalker::Node& node) {
  Rect area = RectTransform::Bounds(RectTransform::Corners(node.placement));
  node.clip = node.clipped ? Rect::Intersection(node.clip, area) : area;
  node.clipped = true;
}

}  // namespace

bool WidgetWalker::Root(const Canvas& canvas, Node& out) {
  GameObject& go = canvas.gameObject();
  if (!go.activeInHierarchy()) return false;
  out = Node{};
  out.object = &go;
  out.rectTransform = dynamic_cast<RectTransform*>(&go.transform());
  out.placement = RectTransform::CanvasPlacement(canvas);
  Enter(out);
  return true;
}

bool WidgetWalker::Child(const Node& parent, Transform& child, Node& out) {
  GameObject& go = child.gameObject();
  auto* rt = dynamic_cast<RectTransform*>(&child);
  if (!rt || !go.activeInHierarchy() || go.IsDestroying()) return false;
  out = parent;
  out.object = &go;
  out.rectTransform = rt;
  out.placement = rt->PlaceIn(parent.placement);
  out.depth = parent.depth + 1;
  // The pointer set by a ScrollView higher up travels down unchanged until the walk meets that
  // viewport; clipping starts there, so the scroll view's other children are not cut by it.
  if (out.clipAt == &child) {
    out.clipAt = nullptr;
    ClipTo(out);
  }
  Enter(out);
  return true;
}

void WidgetWalker::Enter(Node& node) {
  for (const auto& c : node.object->components()) {
    if (!c->enabled() || c->IsDestroying()) continue;
    if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
      float a = std::clamp(group->alpha, 0.0f, 1.0f);
      if (group->ignoreParentGroups) {
        node.alpha = a;
        node.interactable = group->interactable;
        node.blocksRaycasts = group->blocksRaycasts;
      } else {
        // Two nested groups at 0.5 give 0.25; with ignoreParentGroups the inner one stays at 0.5.
        node.alpha *= a;
        node.interactable = node.interactable && group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
      }
    } else if (auto* scroll = dynamic_cast<const ScrollView*>(c.get())) {
      const RectTransform* view = scroll->viewRect();
      if (view == &node.object->transform()) {
        ClipTo(node);
      } else if (view) {
        node.clipAt = view;
      }
    }
  }
}
