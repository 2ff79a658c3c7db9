/*
 * Binds a badge to a character and copies that character's colour, name and points into the
 * badge's widgets. Death and rebirth drive the same fade in opposite directions.
 */
#include "game/characters/Indicator.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TweenAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/LocationIndicator.h"

float Indicator::PointsWidth(int points) {
  // Nine points give 340, ten give 385 and a hundred gives 430.
  if (points < 10) return 340.0f;
  if (points < 100) return 385.0f;
  return 430.0f;
}

void Indicator::setUpIndicator(CharacterBase* c) {
  // Stored even when null, which makes later UpdateText calls return early.
  data = c;
  if (!c) return;
  if (locationIndicator) {
    locationIndicator->Follow(c->obj_CenterIndicator.get());
    locationIndicator->SetEnabled(true);
  }
  for (const Ref<Image>& image : imageRenders) {
    if (image) image->color = c->color;
  }
  if (txt_NamePlayer) {
    txt_NamePlayer->color = c->color;
    txt_NamePlayer->text = c->namePlayer;
  }
  UpdateText();
  gameObject().SetActive(true);
}

void Indicator::UpdateText() {
  if (!data) return;
  if (txt_KillCount) txt_KillCount->text = std::to_string(data->point_gold);
  if (img_BGKill) {
    if (RectTransform* rt = img_BGKill->rectTransform()) rt->sizeDelta.x = PointsWidth(data->point_gold);
  }
}

void Indicator::OnDeath() {
  if (twn_Alpha) twn_Alpha->PlayReverse();
}

void Indicator::OnReborn() {
  if (twn_Alpha) twn_Alpha->PlayForward();
  // Binding the same character again refreshes its colour, name and points.
  setUpIndicator(data.get());
}
