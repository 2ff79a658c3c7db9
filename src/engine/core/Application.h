#pragma once

// How this run was started: set once by the program at start-up, read by the game.
class Application {
 public:
  // --dev: a development build (analytics off).
  static bool isDevelopmentBuild() { return dev_; }
  // --editor: behaves like the development editor (videos granted at once).
  static bool isEditor() { return editor_; }
  static void SetDevelopmentBuild(bool value) { dev_ = value; }
  static void SetEditor(bool value) { editor_ = value; }
  // Asks the running engine to stop after this frame.
  static void Quit();

 private:
  static inline bool dev_ = false;
  static inline bool editor_ = false;
};
