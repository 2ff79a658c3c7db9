#pragma once

#include <string>
#include <string_view>

class Engine;

// --open NAME: puts one ad or popup on the screen once the scene's form is
// up, to look at it or take its picture. The ads are asked of the adapter
// directly (no caller, no reward, the save untouched) once the house
// network has filled one.
class ScreenOpener {
 public:
  ScreenOpener() = delete;

  // rewarded, interstitial, banner, pause, settings, rankup, dialog, end,
  // defeat, revive, ability, mode, unlock, day.
  static bool IsName(std::string_view name);
  static const char* Names();
  // Steps the engine while an ad loads (at most `seconds` of real time);
  // false with the reason when nothing could be opened.
  static bool Open(Engine& engine, std::string_view name, double seconds, std::string& error);
};
