#pragma once

// A check screen for the UI drawing: every game sprite in a grid on a
// panel, sample buttons with labels (Vietnamese letters included), a
// progress bar at 60 % and the rank ladder.
class GalleryScene {
 public:
  static constexpr const char* kName = "Gallery";
  // Registers the "Gallery" scene with the scene manager.
  static void Register();
};
