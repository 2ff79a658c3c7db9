#include "game/ui/FormBase.h"

void FormBase::Show() {}
void FormBase::Close() {}
