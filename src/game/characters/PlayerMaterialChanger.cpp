#include "game/characters/PlayerMaterialChanger.h"

void PlayerMaterialChanger::leftButton() {}
void PlayerMaterialChanger::rightButton() {}
void PlayerMaterialChanger::ChangeMat() {}
