#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Autopilot.h"
#include "app/MatchReport.h"
#include "app/ReplayFile.h"
#include "app/RequestWait.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/data/GameEnums.h"
#include "game/ui/GUIManager.h"

class Engine;
class PlayerController;

// Plays the whole game loop with the autopilot on a running engine, from
// the start-up scene on, through the pointer only: the tutorial when the
// save has it to come, then each match from the home screen's play button
// to its end screen, whose buttons it presses (continue or home, and now and
// then the triple gold, watching the house ad to its end), until the home
// screen is back and has paid the match's gold. Each match is reported once
// that payment is in; the tutorial has a report of its own.
class AutoplayRun {
 public:
  struct Settings {
    int matches = 1;
    std::optional<int> mode;      // the save's idMode to play; the saved one when empty
    double matchSeconds = 300.0;  // game seconds before a match is called unfinished
    uint64_t seed = 0;            // the autopilot's own headings and choices
    // The scene each match is played in; the home arena of the saved
    // Survival map when empty (the zombie city for Dudire Dide).
    std::optional<FormUI> arena;
    // Wait for web requests between frames, so a seeded headless run repeats.
    bool waitForRequests = false;
    // Mark the save's tutorial done instead of playing it (balancing runs).
    bool skipTutorial = false;
    // Dudire Dide: buy no upgrades on the day screen (balancing runs without them).
    bool noUpgrades = false;
    // Asked before every frame; true ends the run as a closed window does (Ctrl-C).
    std::function<bool()> stopRequested;
  };

  // Longest wait, in game seconds, for a match to be set up and started.
  static constexpr double SetUpSeconds = 60.0;
  // Longest the tutorial may take, in game seconds, before it is reported unfinished.
  static constexpr double TutorialSeconds = 240.0;
  // Longest wait on the end screen and for the home screen after it.
  static constexpr double LeaveSeconds = 60.0;
  // In a hundred end screens offering it, the triple gold is watched.
  static constexpr int X3Chance = 25;
  // In a hundred, home is pressed rather than continue.
  static constexpr int HomeChance = 50;
  // In a hundred revive offers it cannot pay gold for, it watches the video
  // (when one is ready); otherwise it declines. Gold is always taken when offered.
  static constexpr int ReviveVideoChance = 50;
  // In a hundred ability offers, it watches the video for the ability (when one is ready).
  static constexpr int AbilityChance = 50;
  // Game seconds the revive offer is looked at before it is answered.
  static constexpr double ReviveThinkSeconds = 1.0;
  // In a hundred skin offers, it watches the video for the skin (when one is ready).
  static constexpr int OfferVideoChance = 25;

  AutoplayRun(Engine& engine, Settings settings);

  // Plays the matches, handing each report to `report` once it is complete.
  // Returns false with `error` set when a match never started; closing the
  // window (or a stop request) ends the run early without an error, the
  // match under way reported "unfinished".
  bool Run(const std::function<void(const MatchReport&)>& report, std::string& error);

  Autopilot& autopilot() { return autopilot_; }

  // What the run puts into the save after every frame once it is loaded:
  // the mode it plays, the tutorial marked done. A replay does the same.
  // `modeSet` is the run's own: false until the save first exists.
  static void ApplySaveOverrides(std::optional<int> mode, bool skipTutorial, bool& modeSet);

 private:
  // What the match did to the user's character, seen frame by frame: the
  // game keeps no count of a match's kills and deaths.
  struct Tally {
    std::vector<bool> alive;  // by table index, at the last look
    int kills = 0;
    int deaths = 0;
    void Look();
  };
  enum class Outcome { Done, Stopped, Failed };

  // One frame: the autopilot's look when `drive`, and a glance at any
  // full-screen ad; false once the program quits.
  bool Frame(bool drive);
  // Frames until `done`, at most `seconds` of game time.
  Outcome FramesUntil(const std::function<bool()>& done, double seconds);
  // Presses the named button as a finger does: down on its centre, up on the next frame.
  bool Tap(std::string_view name);
  // A house ad on the screen is watched as a person would: to its end, then closed.
  void WatchAd();
  Outcome PlayTutorial(const std::function<void(const MatchReport&)>& report);
  Outcome PlayMatch(int index, const std::function<void(const MatchReport&)>& report, std::string& error);
  // Presses its way off the end screen and waits for the home screen; false when it never comes.
  Outcome LeaveEndScreen(bool& x3);
  // The Dudire Dide day screen waits, paused, for its upgrades and its ability.
  static bool DayScreenWaiting();
  // Buys the upgrades the gold covers (cheapest first), then takes the
  // ability for a video or declines it, or presses play; the day starts.
  Outcome PlayDayScreen();
  // The weapon policy: the next weapon of the chain (one above the best
  // owned) when the gold covers its price; nullopt when there is none to buy.
  static std::optional<int> WeaponToBuy();
  // Spends gold on the home screen, through the
  // shops' buttons: the weapon policy first, else the skin policy; notes each
  // purchase for the next match's line.
  // Failed when the shop's button took no tap (tried again a second later).
  Outcome Shop();
  // Opens the weapon shop, pages to weapon `id`, buys it and closes the shop.
  Outcome BuyWeapon(int id);
  // Taps the home screen's button and waits until its popup is `open` and
  // takes touches. Failed when the tap was not taken; Done with `ready`
  // false when the popup never came.
  Outcome OpenFromHome(std::string_view button, const std::function<bool()>& open, bool& ready);
  // Collects the offline earning through the home screen's button and the
  // popup's plain collect, once 20 seconds have piled up.
  Outcome CollectEarning();
  // The home screen's way into Dudire Dide, through its unlock offer while it is locked.
  bool EnterZombieCity();
  // Answers the skin offer over the home screen: the video now and then
  // (when one is ready), else the way out once it shows.
  Outcome AnswerOffer();
  // The character skin policy: the locked skin whose bonus beats the worn
  // one's by most (the cheaper on a tie) among those the gold covers; none
  // when no skin would do better.
  static std::optional<int> CharSkinToBuy();
  // Opens the character skin shop on the skin's tab, scrolls to its card,
  // buys it (which wears it) and closes the shop.
  Outcome BuyCharSkin(int id);
  // Answers an open revive offer once it has been looked at: gold when
  // offered, else the video now and then, else no.
  void AnswerRevive();
  bool PlaysZombieCity() const;
  void AddProgress(MatchReport& line) const;
  MatchReport Report(int index, bool ended, double seconds) const;
  FormUI HomeScene() const;
  // The run's own moves past its caps, made as a replay will make them again.
  void Note(ReplayAction::Kind kind, int value = 0);
  void ChangeForm(FormUI form);

  Engine& engine_;
  Settings settings_;
  Autopilot autopilot_;
  RequestWait requestWait_{GUIManager::remoteConfigWaitSeconds};
  Random choices_;
  Tally tally_;
  bool watchingAd_ = false;
  // The revive offer now open has been answered; the answers of this match.
  bool reviveAnswered_ = false;
  std::vector<std::string> revives_;
  // Bought on the day screen before the day now played, and the ability taken.
  std::vector<std::string> upgrades_;
  std::string ability_ = "None";
  // Obtained on the home screen before the match now played: "weapon <name>"
  // and "skin <name>" bought, "offer <name>" watched for.
  std::vector<std::string> bought_;
  // The save's mode has been put in once (Dudire Dide is entered by its buttons after that).
  bool modeSet_ = false;
};
