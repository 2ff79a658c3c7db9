#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

class AudioClipLibrary;

// The game's sound effects, synthesised at start-up: short cartoon sounds,
// every one fading in and out, peaking at 0.8 at most and about as loud as
// the others.
class GameSounds {
 public:
  // Makes every clip into AudioClipLibrary::Current() (or the given one);
  // the first also sets up the engine's AudioSystem.
  static void RegisterAll();
  static void RegisterAll(AudioClipLibrary& library);

  // Every clip this makes, in a fixed order.
  static const std::vector<std::string>& Names();
  // The user's death sounds (die_player_0..) and the opponents' (die_ai_0..).
  static std::vector<std::string> PlayerDeathNames();
  static std::vector<std::string> AiDeathNames();
  // The current library's clips of those names, unknown names left out.
  static std::vector<AudioClipPtr> Clips(const std::vector<std::string>& names);

  // One clip, made afresh; the same name always gives the same samples.
  // Throws std::invalid_argument for a name not in Names().
  static AudioClipPtr Make(const std::string& name);
};
