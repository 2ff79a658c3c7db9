#pragma once

#include <string>
#include <vector>

// Every texture the catalogues name (weapon skin patterns, costume bodies
// and pants), registered with the texture library; each is painted the first
// time something asks for it.
class GameTextures {
 public:
  // Into TextureLibrary::Current(); call once the engine exists, before content is built.
  static void RegisterAll();
  static std::vector<std::string> Names();
};
