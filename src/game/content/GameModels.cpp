/*
 * Calls each model group's own registration and joins the name lists of the catalogue groups into
 * one.
 */
#include "game/content/GameModels.h"

#include "game/content/DogBuilder.h"
#include "game/content/FigureBuilder.h"
#include "game/content/HatModels.h"
#include "game/content/PantsModels.h"
#include "game/content/MatchPropModels.h"
#include "game/content/SetPartModels.h"
#include "game/content/ShieldModels.h"
#include "game/content/WeaponModels.h"

void GameModels::RegisterAll() {
  FigureBuilder::RegisterTemplates();
  DogBuilder::RegisterTemplate();
  WeaponModels::RegisterTemplates();
  HatModels::RegisterTemplates();
  PantsModels::RegisterTemplates();
  ShieldModels::RegisterTemplates();
  SetPartModels::RegisterTemplates();
  MatchPropModels::RegisterTemplates();
}

std::vector<std::string> GameModels::CatalogueModelNames() {
  std::vector<std::string> out;
  // Holds pointers so the lists are not copied while looping. The result keeps this group order,
  // and repeated names are not removed. Figures, the dog and match props are left out.
  for (const auto* list : {&WeaponModels::Names(), &HatModels::Names(), &PantsModels::Names(),
                           &ShieldModels::Names(), &SetPartModels::Names()}) {
    out.insert(out.end(), list->begin(), list->end());
  }
  return out;
}
