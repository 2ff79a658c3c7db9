#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/MatchReport.h"
#include "app/RequestWait.h"
#include "engine/core/Ref.h"
#include "game/data/GameEnums.h"
#include "game/ui/GUIManager.h"

class Engine;
class PlayerController;

// Plays whole matches with the autopilot on a running engine, from the
// start-up scene on: waits for each match to be set up and started the way
// the play button starts it, lets the autopilot play it to its end or to the
// time cap, reports it, then goes on to the next one: after an end the game
// itself loads the home scene for it; after the cap, or to play in another
// scene than the home one, the run asks for that scene.
class AutoplayRun {
 public:
  struct Settings {
    int matches = 1;
    std::optional<int> mode;      // the save's idMode to play; the saved one when empty
    double matchSeconds = 300.0;  // game seconds before a match is called unfinished
    uint64_t seed = 0;            // the autopilot's own headings
    // The scene each match is played in; the home arena of the saved
    // Survival map when empty (the zombie city for Dudire Dide).
    std::optional<FormUI> arena;
    // Wait for web requests between frames, so a seeded headless run repeats.
    bool waitForRequests = false;
    // Play as someone past the tutorial (matches with their clock and
    // levels) by marking the save's tutorial done. Off for a person's own
    // save, which is played as it stands and keeps its tutorial to come.
    bool pastTutorial = true;
    // Asked before every frame; true ends the run as a closed window does (Ctrl-C).
    std::function<bool()> stopRequested;
  };

  // Longest wait, in game seconds, for a match to be set up and started.
  static constexpr double SetUpSeconds = 60.0;
  // Game seconds run after a match ends so its end screen can count the gold
  // (cut short when the game moves on to the next match first).
  static constexpr double SettleSeconds = 2.0;
  // Game seconds after an end before the run asks for the home scene itself,
  // should the game not have moved on to the next match by then.
  static constexpr double NextMatchWait = 5.0;

  AutoplayRun(Engine& engine, Settings settings);

  // Plays the matches, handing each report to `report` as it ends. Returns
  // false with `error` set when a match never started; closing the window
  // (or a stop request) ends the run early without an error, the match under
  // way reported "unfinished".
  bool Run(const std::function<void(const MatchReport&)>& report, std::string& error);

  Autopilot& autopilot() { return autopilot_; }

 private:
  // What the match did to the user's character, seen frame by frame: the
  // game keeps no count of a match's kills and deaths.
  struct Tally {
    std::vector<bool> alive;  // by table index, at the last look
    int kills = 0;
    int deaths = 0;
    void Look();
  };

  // One frame and, when `drive`, the autopilot's look at it; false once the program quits.
  bool Frame(bool drive);
  MatchReport Report(int index, bool ended, double seconds) const;
  FormUI HomeScene() const;

  Engine& engine_;
  Settings settings_;
  Autopilot autopilot_;
  RequestWait requestWait_{GUIManager::remoteConfigWaitSeconds};
  Tally tally_;
  bool toldOfTutorial_ = false;
};
