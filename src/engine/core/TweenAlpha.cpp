#include "engine/core/TweenAlpha.h"

#include "engine/core/GameObject.h"

AlphaTarget* TweenAlpha::Target() {
  for (const auto& c : gameObject().components()) {
    if (auto* a = dynamic_cast<AlphaTarget*>(c.get())) return a;
  }
  return nullptr;
}

void TweenAlpha::OnUpdate(float f, bool) {
  if (AlphaTarget* a = Target()) a->SetAlpha(from + (to - from) * f);
}
