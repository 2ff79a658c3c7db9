#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

class CharacterBase;
class GameObject;
class Image;
class Label;

// One row of the Raroza VI standings on the in-match display.
class Card_TopPlayer : public Component {
 public:
  int idCard = 0;
  int idPlayer = 0;  // the character's table index
  Ref<Image> img_BG;
  Ref<Label> txt_IDTop;  // "#1"
  Ref<Image> icon_Kill;
  Ref<Label> txt_X;
  Ref<Label> txt_KillCount;
  Ref<Label> txt_Name;
  Ref<Label> txt_Reward;
  Ref<GameObject> obj_All;  // the row as shown or hidden

  // The background shade of an opponent's row.
  static constexpr float kShadeAlpha = 160.0f / 255.0f;
  // Least relative luminance an opponent's texts need to read on the shade.
  static constexpr float kMinTextLuminance = 0.3f;

  // Writes `c` at `place` (1 = first): an opponent in its identity colour on
  // the shade, the user in white on its own colour.
  void Paint(const CharacterBase& c, int place, bool isUser, const Color& userColour);
  void SetShown(bool shown);

  // `identity` as it is, or lifted toward white just enough to reach
  // kMinTextLuminance: the same hue, readable on the dark shade.
  static Color LegibleOnShade(const Color& identity);
  // Relative luminance of an sRGB colour, 0 black to 1 white.
  static float Luminance(const Color& c);
};
