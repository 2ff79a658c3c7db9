#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

class Canvas;

// Goes down a root canvas's active tree in draw order (a parent before its
// children, earlier siblings first, so what comes later is drawn on top),
// carrying what each widget inherits: its placement, the CanvasGroup alpha
// and flags, and the clip of any scroll view viewport above it. The hit test
// uses it now and the renderer will later. Objects with a plain Transform
// under a canvas are not widgets and are skipped with their children.
class WidgetWalker {
 public:
  struct Node {
    GameObject* object = nullptr;
    RectTransform* rectTransform = nullptr;  // null for a canvas on a plain Transform
    RectTransform::Placement placement;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // canvas space, when clipped
    int depth = 0;
    const Transform* clipAt = nullptr;  // a viewport further down that starts a clip
  };

  // visit(const Node&) returns false to skip the node's children.
  template <class Visit>
  static void Walk(const Canvas& canvas, Visit&& visit) {
    Node root;
    if (!Root(canvas, root)) return;
    Descend(root, visit);
  }

  static bool Root(const Canvas& canvas, Node& out);
  // False when the child is inactive or not a widget.
  static bool Child(const Node& parent, Transform& child, Node& out);

 private:
  static void Enter(Node& node);

  template <class Visit>
  static void Descend(const Node& node, Visit& visit) {
    if (!visit(node)) return;
    for (Transform* child : node.object->transform().children()) {
      Node next;
      if (Child(node, *child, next)) Descend(next, visit);
    }
  }
};
