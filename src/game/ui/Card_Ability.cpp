/*
 * Copies an ability's data onto its card, skipping any widget that is not set.
 */
#include "game/ui/Card_Ability.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/Data_Ability.h"

void Card_Ability::Fill(const Data_Ability& ability) {
  ability_Type = ability.ability_Type;
  if (icon) icon->sprite = Sprite(ability.icon);
  if (txt_Name) txt_Name->text = ability.name_Ability;
  if (txt_Des) txt_Des->text = ability.des;
}
