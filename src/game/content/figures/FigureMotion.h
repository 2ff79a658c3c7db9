#pragma once

// What a figure is doing, picked from its animator's booleans.
enum class FigureMotion {
  None,
  Idle,
  Run,
  Walk,
  Throw,
  StrongThrow,
  Dance,
  Win,
  Dead,
};
