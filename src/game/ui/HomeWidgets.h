#pragma once

class FormGamePlay;
class RectTransform;

// The home screen of the arena form, on its 1080 x 1920 canvas, inside
// obj_AllMainMenu: rank, experience and gold along the top with the sound,
// vibration and settings buttons, the name field, the shops and offline
// earning down the left, the mode choice, Dudire Dide and "Day Z" down the
// right, the colour arrows beside the character, and at the bottom the
// start-bigger offer, the best result and the play button, clear of the
// banner. Each edge group slides in and out with its own tween.
class HomeWidgets {
 public:
  // Longest name the field takes, in characters.
  static constexpr int kNameLength = 14;

  static void Build(FormGamePlay& form, RectTransform& home);
};
