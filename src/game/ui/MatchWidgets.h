#pragma once

#include <string>

class GUIManager;
class RectTransform;
class Transform;
struct GameTuning;

// The screen manager's object "GUIManager" and what it drives, on a
// 1080 x 1920 portrait layout. Root canvases by drawing order:
//   playerCanvas (0), indicatorCanvas (1, off until play: the badges),
//   the form (3, made by the scene with FormCanvas), HudCanvas (4: the kill
//   and size texts), popupCanvas (10), CoverCanvas (20: the fading cover, the
//   loading panel, the touch-to-resume overlay and, on top, obj_BlockInput).
// Sounds are child objects named after their fields.
class MatchWidgets {
 public:
  static constexpr int kKillSlots = 5;
  static constexpr int kIndicators = 18;
  static constexpr int kFormOrder = 3;
  static constexpr const char* kIndicatorTemplate = "UI/Indicator";

  // `match` adds the in-match pieces: the badges, the floating texts and the joystick with its drawing.
  static GUIManager& Build(const GameTuning& catalogue, bool match);
  // A root canvas for a form, drawn between the badges and the floating texts.
  static RectTransform& FormCanvas(const std::string& name, Transform* parent = nullptr);
};
