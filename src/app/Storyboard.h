#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"

class Renderer;

// --shots: a picture of the game each time a form or popup opens, and one a
// second into each match, written in order into a folder as
// "001-FormMainMenu.png", "002-FormTutorial.png" ... A shot waits a moment
// for the screen to settle (its slide or fade), but is taken at once when a
// scene load begins, before that screen goes.
class Storyboard : public EngineModule {
 public:
  // Real seconds (of the fixed frame clock) a form or popup settles before its picture.
  static constexpr double kSettleSeconds = 0.6;
  // Seconds of play before a match's picture.
  static constexpr double kPlaySeconds = 1.0;

  // Listens to the screen manager's openings until it goes.
  Storyboard(Renderer& renderer, std::filesystem::path folder);
  ~Storyboard() override;
  Storyboard(const Storyboard&) = delete;
  Storyboard& operator=(const Storyboard&) = delete;

  void Render() override;

  int written() const { return written_; }
  // A picture could not be written (reported once, on stderr).
  bool failed() const { return failed_; }

  // "007-Popup_EndGame.png"
  static std::string FileName(int index, const std::string& name);

 private:
  struct Shot {
    std::string name;
    double due = 0.0;
  };
  void Take(const Shot& shot);

  Renderer& renderer_;
  std::filesystem::path folder_;
  std::vector<Shot> pending_;
  bool wasPlaying_ = false;
  int written_ = 0;
  bool failed_ = false;
};
