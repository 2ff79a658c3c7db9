#pragma once

#include <string>
#include <vector>

// Shields (and the knight set's shield), one template "Models/<name>" each,
// made for the left hand at the catalogue's placement (turned a quarter
// about y): the face looks along the model's -z, 0.3 out from the origin,
// so it stands just outside the hand, facing away from the body.
class ShieldModels {
 public:
  static void RegisterTemplates();
  static const std::vector<std::string>& Names();
};
