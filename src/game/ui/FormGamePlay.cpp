#include "game/ui/FormGamePlay.h"

void FormGamePlay::Awake() {}
void FormGamePlay::Show() { FormBase::Show(); }
void FormGamePlay::BtnStart() {}
