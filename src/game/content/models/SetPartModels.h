#pragma once

#include <string>
#include <vector>

// The whole-body sets' loose parts, one template "Models/<name>" each:
// costume hoods that leave the face showing (origin 0.4 above the head's
// centre, on the Head bone), the knight's helmet, and tails for the Spine
// bone that reach back along -z from inside the body.
class SetPartModels {
 public:
  static void RegisterTemplates();
  static const std::vector<std::string>& Names();
};
