/*
 * Writes the blended alpha to one component, looked up anew at each update so that components
 * added or being destroyed during the fade are accounted for.
 */
#include "engine/core/TweenAlpha.h"

#include "engine/core/GameObject.h"

AlphaTarget* TweenAlpha::Target() {
  AlphaTarget* best = nullptr;
  for (const auto& c : gameObject().components()) {
    auto* a = dynamic_cast<AlphaTarget*>(c.get());
    if (a && !c->IsDestroying() && (!best || a->AlphaRank() > best->AlphaRank())) best = a;
  }
  return best;
}

void TweenAlpha::OnUpdate(float f, bool) {
  if (AlphaTarget* a = Target()) a->SetAlpha(from + (to - from) * f);
}
