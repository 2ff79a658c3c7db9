/*
 * Works out how many pixels a canvas unit covers and which canvas a transform belongs to. The
 * pixel size comes from the world camera if one is set, else from the screen; ScaleFor turns it
 * into a scale, and dividing by that gives the root rect in canvas units. Enabling and disabling
 * keep the canvas listed with the EventSystem.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

// Blends the two ratios as powers of two. A 2160 x 1920 screen against 1080 x 1920 gives logs 1
// and 0; match 0.5 makes 2^0.5, about 1.41. A size that is zero, negative or NaN yields 1.
float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
  if (!(reference.x > 0 && reference.y > 0 && screen.x > 0 && screen.y > 0)) return 1.0f;
  if (!(match >= 0)) match = 0;  // NaN too
  match = std::min(match, 1.0f);
  float byWidth = std::log2(screen.x / reference.x);
  float byHeight = std::log2(screen.y / reference.y);
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vector2 Canvas::ScreenSize() {
  if (Platform* p = Platform::Current()) return Vector2(p->ScreenSize());
  return {1080.0f, 1920.0f};
}

Vector2 Canvas::pixelSize() const {
  if (const Camera* camera = worldCamera.get()) {
    return Vector2(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
  }
  return ScreenSize();
}

float Canvas::scaleFactor() const { return ScaleFor(pixelSize(), referenceResolution, matchWidthOrHeight); }

Vector2 Canvas::size() const { return pixelSize() / scaleFactor(); }

bool Canvas::isRootCanvas() const { return !dynamic_cast<const RectTransform*>(transform().parent()); }

Canvas* Canvas::RootCanvasOf(const Transform& t) {
  const Transform* top = &t;
  while (dynamic_cast<const RectTransform*>(top->parent())) top = top->parent();
  if (Canvas* c = top->gameObject().GetComponent<Canvas>()) return c;
  // A tree hung under a plain object that holds the canvas.
  if (const Transform* holder = top->parent()) return holder->gameObject().GetComponent<Canvas>();
  return nullptr;
}

void Canvas::OnEnable() { Engine::Current().Module<EventSystem>().Register(*this); }

void Canvas::OnDisable() {
  if (EventSystem* events = EventSystem::Current()) events->Unregister(*this);
}
