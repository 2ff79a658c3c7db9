#include "game/ui/PopupBase.h"

void PopupBase::Show() {}
void PopupBase::Close(bool) {}
