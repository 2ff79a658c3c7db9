/*
 * Turns anchors, pivot, sizeDelta and the local transform into a Placement. placement() climbs to
 * the top of the UI tree and applies PlaceIn on the way back down; corners, bounds and hit tests
 * are all derived from that result. Nothing is cached, so a query walks the parents again and sees
 * their latest values.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

void RectTransform::SetAnchoredPosition(Vector2 p) { SetLocalPosition(Vector3(p, localPosition().z)); }

void RectTransform::SetStretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  SetAnchoredPosition({0, 0});
}

// Growing by the change at one corner must not move the other, so the pivot shifts by the share
// above it. With pivot 0.5, size 100 and a change of 10, the size becomes 90 and the position
// moves by 5: the upper edge stays at 5 + 45 = 50.
void RectTransform::SetOffsetMin(Vector2 value) {
  Vector2 change = value - offsetMin();
  sizeDelta -= change;
  SetAnchoredPosition(anchoredPosition() + change * (Vector2(1.0f) - pivot));
}

void RectTransform::SetOffsetMax(Vector2 value) {
  Vector2 change = value - offsetMax();
  sizeDelta += change;
  SetAnchoredPosition(anchoredPosition() + change * pivot);
}

// The rect is centred on the origin and the matrix shifts it by half the size, so the canvas's
// lower-left corner lands on (0, 0).
RectTransform::Placement RectTransform::CanvasPlacement(const Canvas& canvas) {
  Vector2 size = canvas.size();
  Placement p;
  p.rect = Rect(-size * 0.5f, size);
  p.toCanvas = glm::translate(Matrix4x4(1.0f), Vector3(size * 0.5f, 0.0f));
  return p;
}

// For a parent spanning -200 to 200, anchors 0 and 1, pivot 0.5 and sizeDelta -20, the box is 400
// wide, the widget 380, and its pivot lands at 0.
RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const {
  const Rect& area = parent.rect;
  Vector2 boxMin = area.min() + anchorMin * area.size();
  Vector2 boxMax = area.min() + anchorMax * area.size();
  Vector2 size = boxMax - boxMin + sizeDelta;
  Vector2 pivotAt = boxMin + (boxMax - boxMin) * pivot + anchoredPosition();
  Placement p;
  p.rect = Rect(-pivot * size, size);
  p.toCanvas = parent.toCanvas * glm::translate(Matrix4x4(1.0f), Vector3(pivotAt, 0.0f)) *
               glm::mat4_cast(localRotation()) * glm::scale(Matrix4x4(1.0f), localScale());
  return p;
}

RectTransform::Placement RectTransform::placement() const {
  const Transform* up = parent();
  // Tested before the widget's own Canvas, so a canvas nested under another widget is laid out by
  // its anchors like any other.
  if (const auto* rectParent = dynamic_cast<const RectTransform*>(up)) {
    return PlaceIn(rectParent->placement());
  }
  // Top of a UI tree: a canvas root, or a widget hanging under a plain
  // object that holds the canvas.
  if (const Canvas* own = GetComponent<Canvas>()) return CanvasPlacement(*own);
  if (up) {
    if (const Canvas* holder = up->gameObject().GetComponent<Canvas>()) return PlaceIn(CanvasPlacement(*holder));
  }
  // With no canvas found the parent is a zero-size rect at the origin: anchors add nothing and the
  // size is sizeDelta alone.
  return PlaceIn(Placement{});
}

Vector2 RectTransform::ToCanvas(const Placement& p, Vector2 local) {
  const Matrix4x4& m = p.toCanvas;
  return {m[0][0] * local.x + m[1][0] * local.y + m[3][0], m[0][1] * local.x + m[1][1] * local.y + m[3][1]};
}

bool RectTransform::ToLocal(const Placement& p, Vector2 canvasPoint, Vector2& local) {
  // The UI is seen straight on, so only the flat part of the matrix counts.
  const Matrix4x4& m = p.toCanvas;
  float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  float det = a * d - b * c;
  // Written as a negated comparison so that a NaN determinant is refused too; `local` is then left
  // untouched.
  if (!(std::fabs(det) > 1e-12f)) return false;
  Vector2 q = canvasPoint - Vector2(m[3][0], m[3][1]);
  local = {(d * q.x - b * q.y) / det, (a * q.y - c * q.x) / det};
  return true;
}

// Tests in the widget's own space, so a rotated widget is hit by its true shape and not by its
// bounding box.
bool RectTransform::Contains(const Placement& p, Vector2 canvasPoint) {
  if (p.rect.empty()) return false;
  Vector2 local;
  return ToLocal(p, canvasPoint, local) && p.rect.Contains(local);
}

std::array<Vector2, 4> RectTransform::Corners(const Placement& p) {
  const Rect& r = p.rect;
  return {ToCanvas(p, {r.xMin(), r.yMin()}), ToCanvas(p, {r.xMin(), r.yMax()}), ToCanvas(p, {r.xMax(), r.yMax()}),
          ToCanvas(p, {r.xMax(), r.yMin()})};
}

Rect RectTransform::Bounds(const std::array<Vector2, 4>& corners) {
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return Rect::MinMax(lo, hi);
}

std::array<Vector2, 4> RectTransform::GetCanvasCorners() const { return Corners(placement()); }

Rect RectTransform::canvasRect() const { return Bounds(GetCanvasCorners()); }

bool RectTransform::ContainsCanvasPoint(Vector2 canvasPoint) const { return Contains(placement(), canvasPoint); }
