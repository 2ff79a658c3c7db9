#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/sdl/KeepLoadedLibraries.h"
#include "engine/platform/sdl/SdlPlatform.h"

// An SDL offscreen window (Mesa through EGL) with a current GLES 3 context,
// for tests that draw. Sanitizer builds pin Mesa's libraries once so the leak
// checker does not blame the test for what SDL unloads.
class OffscreenGl : public ::testing::Test {
 protected:
  static void PinLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    static bool done = false;
    if (done) return;
    done = true;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
      if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
          KeepLoadedLibraries();
          SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
      }
      SDL_Quit();
    }
#endif
  }

  // Opens the window at `size` and makes the context; fails the test when it cannot.
  void OpenGl(glm::ivec2 size = {64, 64}) {
    PinLibraries();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("zandoro-gl-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(root_);
    SdlPlatform::Options options;
    options.cacheFolder = root_ / "cache";
    options.offscreen = true;
    options.windowSize = size;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform_ = std::make_unique<SdlPlatform>(root_ / "data", options);
    ASSERT_TRUE(platform_->CreateGlContext());
  }

  void CloseGl() { platform_.reset(); }

  void TearDown() override {
    CloseGl();
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }

  std::filesystem::path root_;
  std::unique_ptr<SdlPlatform> platform_;
};
