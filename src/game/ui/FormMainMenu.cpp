#include "game/ui/FormMainMenu.h"

void FormMainMenu::Show() { FormBase::Show(); }
