#pragma once

#include <string>
#include <vector>

// Hats and the two boss hats, one template "Models/<name>" each. A hat's
// origin is the hat line on the figure's head: 0.42 above the head's centre,
// where the head is 0.66 round and its top 0.33 higher. Boss hats are made
// for the same head at their catalogue scale.
class HatModels {
 public:
  static void RegisterTemplates();
  static const std::vector<std::string>& Names();
};
