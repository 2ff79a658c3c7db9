#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CharacterBase;
class Image;
class Label;
class LocationIndicator;
class TweenAlpha;

// A character's badge (its colour, name and points) floating above it on
// screen, an arrow at the screen edge when it is off screen.
class Indicator : public Component {
 public:
  Ref<LocationIndicator> locationIndicator;
  Ref<CharacterBase> data;
  std::vector<Ref<Image>> imageRenders;
  Ref<Image> img_BGKill;
  Ref<Label> txt_KillCount;
  Ref<Label> txt_NamePlayer;
  Ref<TweenAlpha> twn_Alpha;  // forward fades in

  // Follows `c`: its colour, name and points; shows the indicator.
  void setUpIndicator(CharacterBase* c);
  // The points label and the width of its background.
  void UpdateText();
  void OnDeath();
  void OnReborn();

  // The points background's width for a number of points: wider from two digits and from three.
  static float PointsWidth(int points);
};
