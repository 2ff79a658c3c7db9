#pragma once

#include <filesystem>

#include "engine/core/Core.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/headless/HeadlessPlatform.h"

// A headless engine with an empty scene loaded, for benches that make a few
// objects themselves and step frames.
struct BenchEngine {
  BenchEngine() {
    SceneManager::RegisterScene("Bench", [](Scene&) {});
    engine.sceneManager().LoadNow("Bench");
  }
  HeadlessPlatform platform{"", ""};
  Engine engine{platform};
};

// The authored data, found beside the program as the game finds it.
inline const std::filesystem::path& BenchAssets() {
  static const std::filesystem::path folder = AppFolders::ResolveAssetsFolder("", AppFolders::ProgramFile(nullptr));
  return folder;
}

// The maps the map benches go through, one argument each.
inline const char* const kBenchMaps[] = {"FormGamePlay_0", "FormGamePlay_1", "FormGamePlay_2", "FormZombieCity",
                                         "FormTutorial"};
