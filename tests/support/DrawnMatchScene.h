#pragma once

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlPlatform.h"
#include "support/MatchScene.h"

// A match scene with an offscreen window whose GL context the renderer draws
// with; the engine itself stays on the headless platform and its fixed frame
// step.
class DrawnMatchScene : public MatchScene {
 protected:
  void TearDown() override {
    MatchScene::TearDown();  // the renderer goes with the engine, while its context lives
    window.reset();
  }

  // False (and why in `why`) where there is no EGL or GLES 3.
  bool OpenWindow(std::string& why) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlPlatform::Options options;
    options.offscreen = true;
    options.windowSize = {64, 64};
    options.multisamples = 0;
    options.cacheFolder = folder / "gl-cache";
    try {
      window = std::make_unique<SdlPlatform>(folder / "gl-data", options);
    } catch (const std::exception& e) {
      why = e.what();
      return false;
    }
    if (!window->CreateGlContext()) {
      why = "no GLES 3 context";
      return false;
    }
    return true;
  }

  std::unique_ptr<SdlPlatform> window;
};
