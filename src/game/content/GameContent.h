#pragma once

// Registers the game's scenes and templates with the running engine.
class GameContent {
 public:
  static void RegisterAll();
  // The scene the program opens with.
  static const char* StartScene();
};
