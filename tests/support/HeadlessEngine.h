/*
 * Gives each test its own temporary folder, platform, engine and empty scene before its body runs,
 * and removes them afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/platform/headless/HeadlessPlatform.h"

// A real engine on the headless platform with an empty scene loaded, for
// tests that build objects and step frames.
class HeadlessEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name make the folder, so different tests do not share saved data.
    folder = std::filesystem::temp_directory_path() /
             ("zandoro-test-" + std::string(info->test_suite_name()) + "-" + info->name());
    // Clears what an interrupted earlier run may have left.
    std::filesystem::remove_all(folder);
    platform = std::make_unique<HeadlessPlatform>(folder / "data", folder / "cache");
    engine = std::make_unique<Engine>(*platform);
    SceneManager::RegisterScene("Test", [](Scene&) {});
    engine->sceneManager().LoadNow("Test");
  }

  void TearDown() override {
    // The engine was built on *platform, so it goes first.
    engine.reset();
    platform.reset();
    std::filesystem::remove_all(folder);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step();
  }

  std::filesystem::path folder;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Engine> engine;
};
