#pragma once

#include <string>
#include <vector>

// The hand weapons: one template "Models/<name>" per weapon model, each one
// mesh with a sub-mesh and material per colour slot (slot i takes colour i
// of a weapon skin). The grip sits at the origin and the weapon stands up
// along +y, flat in the xy plane, 1.4 to 2.2 units long.
class WeaponModels {
 public:
  static void RegisterTemplates();
  static const std::vector<std::string>& Names();
};
