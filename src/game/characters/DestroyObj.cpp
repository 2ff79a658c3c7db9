#include "game/characters/DestroyObj.h"

void DestroyObj::OnEnable() {}
