#pragma once

#include "engine/core/AlphaTarget.h"
#include "engine/core/Component.h"

class Transform;

// Settings for a whole subtree: its alpha multiplies into everything drawn
// below it (groups inside groups multiply), interactable false stops its
// buttons and fields from taking presses, and blocksRaycasts false lets the
// pointer pass through the subtree to whatever lies below. A disabled group
// has no effect; ignoreParentGroups makes a group start afresh.
class CanvasGroup : public Component, public AlphaTarget {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float value) override;
  int AlphaRank() const override { return 1; }  // fades the whole group, not one graphic

  // What the groups on `t` and above it add up to.
  static float EffectiveAlpha(const Transform& t);
  static bool AllowsInteraction(const Transform& t);
  static bool AllowsRaycasts(const Transform& t);
};
