/*
 * Fills one standings row from a character, using a single text colour for the labels it writes
 * and the kill icon. Paint sends an opponent's colour through LegibleOnShade, which keeps it if
 * Luminance is high enough and otherwise searches for the smallest mix with white. Parts that are
 * not set are skipped.
 */
#include "game/ui/Card_TopPlayer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/characters/CharacterBase.h"

namespace {

float Linear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }

// Mixes toward white and keeps alpha: a channel of 0.2 at t = 0.5 becomes 0.6.
Color Towards(const Color& c, float t) {
  return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a};
}

}  // namespace

float Card_TopPlayer::Luminance(const Color& c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

Color Card_TopPlayer::LegibleOnShade(const Color& identity) {
  if (Luminance(identity) >= kMinTextLuminance) return identity;
  // Luminance rises with the mix, so halving finds the least lift.
  float low = 0.0f;
  float high = 1.0f;
  for (int i = 0; i < 16; ++i) {
    const float mid = 0.5f * (low + high);
    (Luminance(Towards(identity, mid)) >= kMinTextLuminance ? high : low) = mid;
  }
  // `high` starts at white, whose luminance is 1, and moves only to mixes that pass, so it meets
  // the minimum; `low` may not. Sixteen halvings bring it within 1/65536 of the least mix.
  return Towards(identity, high);
}

void Card_TopPlayer::Paint(const CharacterBase& c, int place, bool isUser, const Color& userColour) {
  const Color white{1.0f, 1.0f, 1.0f, 1.0f};
  const Color text = isUser ? white : LegibleOnShade(c.color);
  idPlayer = c.idChar;
  if (img_BG) img_BG->color = isUser ? userColour : Color{0.0f, 0.0f, 0.0f, kShadeAlpha};
  if (txt_IDTop) {
    // Formatted in place: GCC 12 warns falsely (-Wrestrict) on "#" + std::to_string here.
    char id[16];
    std::snprintf(id, sizeof id, "#%d", place);
    txt_IDTop->text = id;
    txt_IDTop->color = text;
  }
  if (icon_Kill) icon_Kill->color = text;
  if (txt_X) txt_X->color = text;
  if (txt_KillCount) {
    txt_KillCount->text = std::to_string(c.point_gold);
    txt_KillCount->color = text;
  }
  if (txt_Name) {
    txt_Name->text = c.namePlayer;
    txt_Name->color = text;
  }
}

void Card_TopPlayer::SetShown(bool shown) {
  if (obj_All) obj_All->SetActive(shown);
}
