#pragma once

class FormGamePlay;
class RectTransform;
struct GameTuning;

// The in-match display of the arena form, on its 1080 x 1920 canvas: the
// Raroza VI clock pill at the top centre with the big last-seconds number
// in the middle of the screen, the Survival head count in the same place,
// the standings rows at the top left (the user's own row under them) and
// one pause button per mode at the top right. Every widget is named after
// the form field it fills; the rows start hidden.
class HudWidgets {
 public:
  static constexpr int kStandingsRows = 3;

  // Adds "HUD" under `canvas` and wires its widgets into `form` and its clock `form.gt`.
  static void Build(FormGamePlay& form, RectTransform& canvas, const GameTuning& catalogue);
};
