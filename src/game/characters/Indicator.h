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

  void setUpIndicator(CharacterBase* c);
  void UpdateText();
  void OnDeath();
  void OnReborn();
};
