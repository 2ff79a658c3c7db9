/*
 * Gathers the model builders behind one call that registers their templates, and joins the name
 * lists of five of them into one.
 */
#include "game/content/scenes/GameModels.h"

#include "game/content/figures/DogBuilder.h"
#include "game/content/figures/FigureBuilder.h"
#include "game/content/figures/PantsModels.h"
#include "game/content/models/HatModels.h"
#include "game/content/models/MatchPropModels.h"
#include "game/content/models/SetPartModels.h"
#include "game/content/models/ShieldModels.h"
#include "game/content/models/WeaponModels.h"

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
  // Walks pointers to the builders' own lists, so the names are copied once, into the result. The
  // order is weapons, hats, pants, shields, set parts, and duplicates are not removed.
  for (const auto* list : {&WeaponModels::Names(), &HatModels::Names(), &PantsModels::Names(), &ShieldModels::Names(),
                           &SetPartModels::Names()}) {
    out.insert(out.end(), list->begin(), list->end());
  }
  return out;
}
