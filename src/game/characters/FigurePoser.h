#pragma once

#include "engine/core/Component.h"

// What turns a figure's animation into bone poses. When nothing is shown it
// may leave the bones where they were and only keep the pose; PoseBones then
// writes the pose of the last frame onto them, for the game's one look at a
// bone (the hand a weapon leaves from).
class FigurePoser : public Component {
 public:
  virtual void PoseBones() = 0;
};
