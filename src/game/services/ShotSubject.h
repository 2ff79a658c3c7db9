#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "game/data/GameEnums.h"

// Who a picture is taken of, as the screen that asks for it hands it over:
// the character's parts the camera frames and turns, the caption, and the
// steps that pose the character and put it back.
struct ShotSubject {
  Ref<Transform> body;    // the character's root: the camera stands in front of it
  Ref<Transform> anchor;  // its facing pivot, turned to face the camera
  int place = 1;          // 1 for first
  std::string name;
  int value = 0;                           // its gold points
  std::function<Ani_State()> animation;    // its animation state now
  std::function<void()> clearIdle;         // clears its idle animation parameter
  std::function<void()> startShot;         // stops its updates and poses it idle
  std::function<void(Ani_State)> endShot;  // gives it back that state and its updates
  std::function<void(TexturePtr)> keep;    // where the picture is kept
  std::function<void()> resetMainCamera;   // after the capture
};
