/*
 * Combines the settings of the groups on a transform and its ancestors. Each query walks up the
 * parents anew and nothing is cached, so changes count at once.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace {

// Calls `use` for each enabled group from `t` up, until one ignores its parents.
template <class F>
void EachGroup(const Transform& t, F&& use) {
  for (const Transform* at = &t; at; at = at->parent()) {
    bool stop = false;
    for (const auto& c : at->gameObject().components()) {
      auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (!group || !group->enabled() || group->IsDestroying()) continue;
      use(*group);
      // The group that ignores its parents has itself been used by now, and others on the same
      // object still are.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float value) {
  // std::clamp would let a NaN through, so the old alpha is kept.
  if (std::isnan(value)) return;
  alpha = std::clamp(value, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const Transform& t) {
  float a = 1.0f;
  // Clamped again because `alpha` is public and can be set without SetAlpha.
  EachGroup(t, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
  return a;
}

bool CanvasGroup::AllowsInteraction(const Transform& t) {
  bool ok = true;
  EachGroup(t, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const Transform& t) {
  bool ok = true;
  EachGroup(t, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}
