#pragma once

struct GameTuning;

// "FormMainMenu", the scene the program opens with: the components that live
// for the whole run, each on its own root object and in this order
// (FireBaseManager first, so the save load has its reporter; AppFlyerService;
// MaxManager and IronsourceServices; GameManager with its copy of the
// catalogues and every debug switch off), the house ads' view, then the
// screen manager with the start-up form under the cover.
class StartupScene {
 public:
  static constexpr const char* kName = "FormMainMenu";
  static void Register(const GameTuning& catalogue);
};
