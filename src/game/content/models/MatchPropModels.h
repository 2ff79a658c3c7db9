#pragma once

// Match props, one template each: "Models/Crown" (over the leader's head),
// "Models/Energy" (the pickup), "Models/RangeCircle" and
// "Models/RangeCircle_Strong" (flat on the ground, radius 1),
// "Models/TargetMarker" and "Models/ShieldBubble". The crown and the bubble
// are made in figure units, for a character's children.
class MatchPropModels {
 public:
  static void RegisterTemplates();
};
