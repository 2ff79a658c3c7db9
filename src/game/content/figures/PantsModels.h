#pragma once

#include <string>
#include <vector>

// Pants: shells worn over the figure's hips, one template "Models/<name>"
// each, with their origin on the Pants bone (the hips).
class PantsModels {
 public:
  static void RegisterTemplates();
  static const std::vector<std::string>& Names();
};
