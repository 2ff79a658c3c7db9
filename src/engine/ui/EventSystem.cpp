/*
 * Turns the platform's pointer edges and typed text into clicks, drags and field edits. BeginFrame
 * feeds text to the focused field, then hands the pointer to Pressed, Moved or Released, which
 * hit-test the screen canvases and climb from the hit object to a handler. One press sets a press
 * target and a drag target together; Moved gives up the first once the drag threshold is reached,
 * and Released completes the press if the same handler is still under the pointer. Cancel puts
 * this gesture state back to idle.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetWalker.h"

EventSystem* EventSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().FindModule<EventSystem>() : nullptr;
}

// A canvas registered again keeps its one entry and its place, which settles ties in sortingOrder.
void EventSystem::Register(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void EventSystem::Unregister(Canvas& canvas) { std::erase(canvases_, &canvas); }

namespace {

// The enabled root canvases drawn on `camera` (null: the screen), in draw order.
std::vector<Canvas*> DrawnOn(const std::vector<Canvas*>& canvases, const Camera* camera) {
  std::vector<Canvas*> out;
  out.reserve(canvases.size());
  for (Canvas* c : canvases) {
    if (c->isActiveAndEnabled() && c->isRootCanvas() && c->worldCamera.get() == camera) out.push_back(c);
  }
  // Stable, so equal orders stay in registration order: A, B, C with orders 1, 0, 1 come out as B,
  // A, C.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

}  // namespace

std::vector<Canvas*> EventSystem::CanvasesInDrawOrder() const { return DrawnOn(canvases_, nullptr); }

std::vector<Canvas*> EventSystem::CanvasesOnCamera(const Camera& camera) const { return DrawnOn(canvases_, &camera); }

EventSystem::Hit EventSystem::RaycastScreen(Vector2 screenPixels) const {
  // Canvases with a worldCamera are left out here, so they take no pointer hits.
  std::vector<Canvas*> order = CanvasesInDrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Canvas& canvas = **it;
    const Vector2 point = canvas.ScreenToCanvas(screenPixels);
    GameObject* top = nullptr;
    // False skips the widget's subtree. True goes on, and a later hit overwrites `top`, so the
    // last one walked wins.
    WidgetWalker::Walk(canvas, [&](const WidgetWalker::Node& node) {
      if (node.clipped && !node.clip.Contains(point)) return false;  // clips only narrow further down
      // A group that lets hits through may still hold one that ignores it, so go on down.
      if (!node.blocksRaycasts || !RectTransform::Contains(node.placement, point)) return true;
      for (const auto& c : node.object->components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && g->raycastTarget && g->enabled() && !g->IsDestroying()) {
          top = node.object;  // drawn later than any earlier hit
          break;
        }
      }
      return true;
    });
    if (top) return {top, &canvas};
  }
  return {};
}

// Climbs from the hit object to the root and stops at the first enabled Button or InputField. One
// that is not interactable is returned too, so it swallows the press instead of letting a handler
// above take it.
Component* EventSystem::PressHandler(GameObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (!c->enabled() || c->IsDestroying()) continue;
      if (dynamic_cast<Button*>(c.get()) || dynamic_cast<InputField*>(c.get())) return c.get();
    }
  }
  return nullptr;
}

ScrollView* EventSystem::DragHandler(GameObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (!c->enabled() || c->IsDestroying()) continue;
      if (auto* s = dynamic_cast<ScrollView*>(c.get())) return s;
    }
  }
  return nullptr;
}

EventSystem::Hit EventSystem::HitAt(Vector2 at) {
  Hit hit = RaycastScreen(at);
  hitFrame_ = Time::frameCount();
  hitOverUI_ = static_cast<bool>(hit);
  return hit;
}

// Reuses the answer of a hit test already made this frame; otherwise HitAt tests once and stores
// it for later callers.
bool EventSystem::IsPointerOverUI() {
  if (hitFrame_ != Time::frameCount()) {
    Platform* p = Platform::Current();
    if (!p) return false;
    HitAt(p->PointerPosition());
  }
  return hitOverUI_;
}

void EventSystem::ShowPressed(Component* over) {
  auto* button = dynamic_cast<Button*>(over);
  if (button && !button->IsInteractable()) button = nullptr;
  if (shownPressed_.get() == button) return;
  if (Button* old = shownPressed_.get()) old->pressed_ = false;
  shownPressed_ = button;
  if (button) button->pressed_ = true;
}

void EventSystem::Pressed(Vector2 at) {
  Hit hit = HitAt(at);
  Component* handler = PressHandler(hit.object);
  pressTarget_ = handler;
  // Kept beside the press target because the gesture is still open: a button inside a scroll view
  // may end in a click or a drag.
  dragTarget_ = DragHandler(hit.object);
  pressAt_ = at;
  dragging_ = false;
  ShowPressed(handler);
  // A press anywhere but the focused field ends its edit.
  if (InputField* field = focused_.get(); field && field != handler) field->DeactivateInputField();
}

void EventSystem::Moved(Vector2 at) {
  ScrollView* scroll = dragTarget_.get();
  if (scroll && !scroll->isActiveAndEnabled()) {
    scroll = nullptr;
    dragTarget_.reset();
    dragging_ = false;
  }
  // Measured from the press point, so slow movement adds up. With a threshold of 10, an offset of
  // (6, 8) has length 10 and starts the drag. The same call goes on to Drag, so the distance
  // already covered is passed on.
  if (scroll && !dragging_ && glm::length(at - pressAt_) >= dragThresholdPixels) {
    dragging_ = true;
    pressTarget_.reset();
    ShowPressed(nullptr);
    scroll->BeginDrag(pressAt_);
  }
  if (dragging_) {
    scroll->Drag(at);
  } else if (pressTarget_) {
    Component* over = PressHandler(HitAt(at).object);
    // Sliding off the handler only clears the pressed look; the target stays, so sliding back
    // shows it again.
    ShowPressed(over == pressTarget_.get() ? over : nullptr);
  }
}

void EventSystem::Released(Vector2 at) {
  ScrollView* scroll = dragTarget_.get();
  Component* pressed = pressTarget_.get();
  bool wasDragging = dragging_;
  // The targets were copied above because this clears them. Handlers below then run with no
  // gesture pending.
  Cancel();
  if (wasDragging) {
    if (scroll) scroll->EndDrag();
    return;
  }
  if (!pressed || PressHandler(HitAt(at).object) != pressed) return;
  if (auto* button = dynamic_cast<Button*>(pressed)) {
    if (!button->IsInteractable()) return;
    ++clickCount_;
    lastClickedId_ = button->GetInstanceID();
    button->Click();
  } else if (auto* field = dynamic_cast<InputField*>(pressed)) {
    field->ActivateInputField();
  }
}

void EventSystem::Cancel() {
  if (ScrollView* scroll = dragTarget_.get()) scroll->EndDrag();
  pressTarget_.reset();
  dragTarget_.reset();
  dragging_ = false;
  ShowPressed(nullptr);
}

void EventSystem::BeginFrame() {
  Platform* p = Platform::Current();
  if (!p) return;
  // Text goes before the pointer, so it reaches the field that had the focus even if a press in
  // this frame ends that edit.
  FeedText(*p);
  PointerFrame(*p);
  // The keyboard is up exactly while a field has the focus.
  p->SetTextInputActive(focused_.get() != nullptr);
}

void EventSystem::FeedText(Platform& p) {
  if (!focused_.get()) return;
  // Typed text precedes Submit, so letters and a submit in one frame end the edit with the letters
  // included.
  if (std::string typed = p.TypedText(); !typed.empty()) TypeText(typed);
  if (p.BackspaceDown()) Backspace();
  if (p.SubmitDown()) Submit();
}

void EventSystem::PointerFrame(Platform& platform) {
  Platform* p = &platform;
  const bool down = p->PointerDown(), held = p->PointerHeld(), up = p->PointerUp();
  if (!down && !held && !up) {
    // The pointer went without an up we saw (focus loss): drop the press.
    if (pressTarget_ || dragTarget_) Cancel();
    return;
  }
  const Vector2 at = p->PointerPosition();
  if (down && up) {
    // Both edges in one frame: held tells which came first.
    if (held) {
      Released(at);
      Pressed(at);
    } else {
      Pressed(at);
      Released(at);
    }
  } else if (down) {
    Pressed(at);
  } else if (up) {
    Released(at);
  } else {
    Moved(at);
  }
}

void EventSystem::Tap(Vector2 screenPixels) {
  Cancel();
  Pressed(screenPixels);
  Released(screenPixels);
}

void EventSystem::TypeText(std::string_view utf8) {
  if (InputField* field = focused_.get()) field->Type(utf8);
}

void EventSystem::Backspace() {
  if (InputField* field = focused_.get()) field->Backspace();
}

void EventSystem::Submit() {
  if (InputField* field = focused_.get()) field->Submit();
}

// Only stores the field; InputField::ActivateInputField ends the previous edit before calling
// this.
void EventSystem::SetFocus(InputField* field) { focused_ = field; }
