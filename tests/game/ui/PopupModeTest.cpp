// The mode choice: which mode is remembered to come back to.

#include "game/ui/Popup_Mode.h"

#include <gtest/gtest.h>

#include "game/data/GameSave.h"

namespace {

TEST(PopupModeRules, AnArenaModeLeftIsRemembered) {
  struct Case {
    int mode, old, pick;
    int modeAfter, oldAfter;
  };
  // Leaving mode 0 or 1 stores it in idMode_old, but leaving mode 2 keeps the value already there:
  // from mode 2 with old 1, picking 0 still leaves 1 remembered.
  for (const Case& c : {Case{0, 1, 1, 1, 0}, Case{1, 0, 0, 0, 1}, Case{2, 1, 0, 0, 1}, Case{2, 0, 1, 1, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.mode << " -> " << c.pick);
    GameSave save;
    save.idMode = c.mode;
    save.idMode_old = c.old;
    Popup_Mode::Pick(save, c.pick);
    EXPECT_EQ(save.idMode, c.modeAfter);
    EXPECT_EQ(save.idMode_old, c.oldAfter);
  }
}

}  // namespace
