#pragma once

#include <string>

// How this run was started: set once by the program at start-up, read by the
// game; and the device it runs on, as the running platform tells it.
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
  // Something is shown (Engine::presenting): false headless, where work
  // only the picture needs can wait.
  static bool isPresenting();
  // The device's own identifier, kept across runs; empty when no platform runs.
  static std::string DeviceIdentifier();

 private:
  static inline bool dev_ = false;
  static inline bool editor_ = false;
};
