/*
 * Moves the characters' name badges and edge arrows out from under the visible in-match display
 * and apart from each other. Each presented frame, LateUpdate gathers the covered rectangles, then
 * drops every active badge or arrow below those that hold it through ClearOf. Arrows are then
 * grouped by nearest screen edge, and Spread spaces each group along its edge. Clearing has to
 * come first, because the spreading starts from the cleared positions.
 */
#include "game/ui/IndicatorLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Indicator.h"
#include "game/characters/LocationIndicator.h"
#include "game/ui/Card_TopPlayer.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/GUIManager.h"

namespace {

// False for an unset reference, and also for an object that is active itself under an inactive
// parent.
bool ShownOnScreen(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

// The cast is unchecked, so the object must have a RectTransform.
Rect CanvasRectOf(GameObject& go) { return static_cast<RectTransform&>(go.transform()).canvasRect(); }

// What the in-match display covers, in canvas units.
std::vector<Rect> HudRects(const FormGamePlay& form) {
  std::vector<Rect> out;
  for (const Ref<GameObject>& piece : {form.obj_Pause_Classic, form.obj_Pause_Survival, form.obj_Alive})
    if (ShownOnScreen(piece)) out.push_back(CanvasRectOf(*piece));
  if (ShownOnScreen(form.obj_Time) && form.txt_time && form.txt_time->transform().parent()) {
    // The pill, not the whole-screen group the clock lives in.
    out.push_back(static_cast<RectTransform*>(form.txt_time->transform().parent())->canvasRect());
  }
  // A copy, so the user's own row can join the loop without being added to the form's list.
  std::vector<Ref<Card_TopPlayer>> rows = form.card_Top_AI;
  rows.push_back(form.card_Top_Player);
  for (const Ref<Card_TopPlayer>& row : rows)
    if (row && ShownOnScreen(row->obj_All)) out.push_back(CanvasRectOf(row->gameObject()));
  return out;
}

// The order must match the distances array in LateUpdate, whose index is cast to this type.
enum class Edge { Left, Right, Top, Bottom };

}  // namespace

// Only y changes, and only downwards, so an arrow on a side edge stays on that edge.
Vector2 IndicatorLayout::ClearOf(Vector2 point, const std::vector<Rect>& covered) {
  // A rect moved below may sit under another: go on until none holds it.
  for (size_t pass = 0; pass <= covered.size(); ++pass) {
    bool moved = false;
    for (const Rect& r : covered) {
      if (!r.Contains(point)) continue;
      point.y = r.yMin() - kClearance;
      moved = true;
    }
    if (!moved) break;
  }
  return point;
}

// Keeps the entries in their places in the vector and changes only their values. With spacing 100,
// low 50 and high 950, {940, 930, 60, 55} becomes {940, 840, 60, 50} going down, then {940, 840,
// 150, 50} coming back up.
void IndicatorLayout::Spread(std::vector<float>& along, float spacing, float low, float high) {
  if (along.empty()) return;
  std::vector<size_t> order(along.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // From the top down: the HUD sits along the top, and what it pushed down stays down.
  std::stable_sort(order.begin(), order.end(), [&along](size_t a, size_t b) { return along[a] > along[b]; });
  // Too many for the edge: they share it evenly.
  if (along.size() > 1 && spacing * static_cast<float>(along.size() - 1) > high - low) {
    spacing = (high - low) / static_cast<float>(along.size() - 1);
  }
  // One spacing above the top, so the first entry is limited by high alone.
  float previous = high + spacing;
  for (size_t i : order) {
    along[i] = std::clamp(std::min(along[i], previous - spacing), low, high);
    previous = along[i];
  }
  // Pushed past the low end: back up from it, keeping the spacing.
  float next = low - spacing;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    along[*it] = std::max(along[*it], next + spacing);
    next = along[*it];
  }
  // Rounding in the shared spacing could carry a value slightly past an end.
  for (float& v : along) v = std::clamp(v, low, high);
}

void IndicatorLayout::LateUpdate() {
  // It only moves badges and arrows on the screen, which wait too while nothing is shown.
  if (!Application::isPresenting()) return;
  GUIManager* gui = GUIManager::instance;
  if (!gui || !gui->formGamePlay) return;
  const Canvas* canvas = Canvas::RootCanvasOf(transform());
  if (!canvas) return;
  const Vector2 size = canvas->size();
  const std::vector<Rect> covered = HudRects(*gui->formGamePlay);

  struct OnEdge {
    RectTransform* arrow;
    RectTransform* badge;
    Edge edge;
  };
  std::vector<OnEdge> arrows;
  for (const Ref<Indicator>& ref : gui->listIndicator) {
    Indicator* indicator = ref.get();
    LocationIndicator* place = indicator ? indicator->locationIndicator.get() : nullptr;
    if (!place || !indicator->gameObject().activeInHierarchy()) continue;
    RectTransform* badge = place->UiStational.get();
    RectTransform* arrow = place->UiRotational.get();
    // An active arrow marks a character shown at the screen's edge; otherwise only the badge needs
    // clearing.
    const bool onEdge = arrow && arrow->gameObject().activeSelf();
    if (!onEdge) {
      if (badge && badge->gameObject().activeSelf())
        badge->SetAnchoredPosition(ClearOf(badge->anchoredPosition(), covered));
      continue;
    }
    const Vector2 at = ClearOf(arrow->anchoredPosition(), covered);
    arrow->SetAnchoredPosition(at);
    if (badge) badge->SetAnchoredPosition(at);
    // The side it sits nearest.
    const float distances[] = {at.x, size.x - at.x, size.y - at.y, at.y};
    // On a 1080 x 1920 canvas, an arrow at (30, 900) gives 30, 1050, 1020 and 900, so index 0,
    // Left. A tie goes to the earlier edge.
    const auto nearest = std::min_element(std::begin(distances), std::end(distances)) - std::begin(distances);
    arrows.push_back({arrow, badge, static_cast<Edge>(nearest)});
  }

  for (Edge edge : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom}) {
    std::vector<OnEdge*> group;
    std::vector<float> along;
    const bool vertical = edge == Edge::Left || edge == Edge::Right;
    for (OnEdge& a : arrows) {
      if (a.edge != edge) continue;
      group.push_back(&a);
      along.push_back(vertical ? a.arrow->anchoredPosition().y : a.arrow->anchoredPosition().x);
    }
    // A lone arrow has no neighbour to avoid and keeps its cleared position.
    if (group.size() < 2) continue;
    const float extent = vertical ? size.y : size.x;
    // Half a spacing is left free at both ends, which keeps a spread group out of the corners.
    Spread(along, kArrowSpacing, kArrowSpacing * 0.5f, extent - kArrowSpacing * 0.5f);
    for (size_t i = 0; i < group.size(); ++i) {
      Vector2 p = group[i]->arrow->anchoredPosition();
      (vertical ? p.y : p.x) = along[i];
      group[i]->arrow->SetAnchoredPosition(p);
      // The badge follows its arrow, or the two would separate.
      if (group[i]->badge) group[i]->badge->SetAnchoredPosition(p);
    }
  }
}
