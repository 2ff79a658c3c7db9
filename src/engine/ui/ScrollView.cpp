/*
 * Scrolls by moving the content's anchoredPosition, with all measuring done in the space of the
 * content's parent, where that position lives. GetBounds brings view and content into this space,
 * ClampOffset works out the correction and Clamp applies it. A drag must start with BeginDrag,
 * which records the pointer and content positions that Drag measures from. LateUpdate clamps
 * again, which catches size changes made outside a drag.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace {

constexpr float kSlack = 0.001f;

RectTransform::Placement PlacementOfParent(const RectTransform& t) {
  if (const auto* parent = dynamic_cast<const RectTransform*>(t.parent())) return parent->placement();
  return {};
}

// The box around `corners` (canvas space) seen from `space`.
Rect BoundsIn(const RectTransform::Placement& space, const std::array<Vector2, 4>& corners) {
  std::array<Vector2, 4> local{};
  for (size_t i = 0; i < corners.size(); ++i) {
    // A parent squashed flat cannot be mapped back, so the result is an empty rect at the origin.
    if (!RectTransform::ToLocal(space, corners[i], local[i])) return {};
  }
  return RectTransform::Bounds(local);
}

}  // namespace

RectTransform* ScrollView::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

bool ScrollView::GetBounds(Bounds& out) const {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return false;
  RectTransform::Placement space = PlacementOfParent(*c);
  out.view = BoundsIn(space, RectTransform::Corners(v->placement()));
  // PlaceIn reuses the parent placement already in hand instead of climbing the tree again.
  out.content = BoundsIn(space, RectTransform::Corners(c->PlaceIn(space)));
  return true;
}

Vector2 ScrollView::ClampOffset(const Bounds& b) const {
  Vector2 offset{0.0f};
  const bool axes[2] = {horizontal, vertical};
  const Vector2 pivot = content->pivot;
  for (int i = 0; i < 2; ++i) {
    if (!axes[i]) continue;
    float lo = b.content.min()[i], hi = b.content.max()[i];
    float viewLo = b.view.min()[i], viewHi = b.view.max()[i];
    // Short content acts as if it were as long as the view, grown around its pivot.
    float excess = (viewHi - viewLo) - (hi - lo);
    // For a view of 100 and content of 40 the excess is 60: pivot 1 extends the low end by all 60,
    // so the real content rests at the top, while pivot 0.5 adds 30 at each end.
    if (excess > 0) {
      lo -= excess * pivot[i];
      hi += excess * (1.0f - pivot[i]);
    }
    // At most one end can show a gap, as the content now spans at least the view; kSlack keeps
    // rounding noise from moving it every frame.
    if (viewLo - lo < -kSlack) {
      offset[i] = viewLo - lo;
    } else if (viewHi - hi > kSlack) {
      offset[i] = viewHi - hi;
    }
  }
  return offset;
}

void ScrollView::Clamp() {
  Bounds b;
  if (!GetBounds(b)) return;
  Vector2 offset = ClampOffset(b);
  if (offset != Vector2(0.0f)) content->SetAnchoredPosition(content->anchoredPosition() + offset);
}

void ScrollView::LateUpdate() {
  if (content) Clamp();
}

Vector2 ScrollView::normalizedPosition() const {
  Bounds b;
  Vector2 out{0.0f};
  if (!GetBounds(b)) return out;
  for (int i = 0; i < 2; ++i) {
    float room = b.content.size()[i] - b.view.size()[i];
    // Content 300 tall in a view of 100 has room 200; with its lower edge 50 below the view's,
    // this reads 0.25.
    if (room > kSlack) out[i] = std::clamp((b.view.min()[i] - b.content.min()[i]) / room, 0.0f, 1.0f);
  }
  return out;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
  Bounds b;
  if (!GetBounds(b)) return;
  Vector2 offset{0.0f};
  for (int i = 0; i < 2; ++i) {
    float room = b.content.size()[i] - b.view.size()[i];
    // NaN is skipped because it would pass through clamp into the position. The horizontal and
    // vertical flags are not consulted here, so code can scroll an axis that dragging cannot.
    if (room <= kSlack || std::isnan(position[i])) continue;
    float wantLo = b.view.min()[i] - std::clamp(position[i], 0.0f, 1.0f) * room;
    offset[i] = wantLo - b.content.min()[i];
  }
  content->SetAnchoredPosition(content->anchoredPosition() + offset);
}

bool ScrollView::ScreenToContentParent(Vector2 screenPixels, Vector2& local) const {
  Canvas* canvas = Canvas::RootCanvasOf(transform());
  if (!canvas || !content) return false;
  return RectTransform::ToLocal(PlacementOfParent(*content), canvas->ScreenToCanvas(screenPixels), local);
}

void ScrollView::BeginDrag(Vector2 screenPixels) {
  dragging_ = content && ScreenToContentParent(screenPixels, dragStartPointer_);
  if (dragging_) dragStartContent_ = content->anchoredPosition();
}

void ScrollView::Drag(Vector2 screenPixels) {
  Vector2 at;
  if (!dragging_ || !content || !ScreenToContentParent(screenPixels, at)) return;
  Vector2 moved = at - dragStartPointer_;
  // Measured from the drag's start rather than the last event, so after overshooting an end the
  // content waits until the pointer comes back.
  Vector2 target = dragStartContent_ + Vector2(horizontal ? moved.x : 0.0f, vertical ? moved.y : 0.0f);
  content->SetAnchoredPosition(target);
  Clamp();
}
