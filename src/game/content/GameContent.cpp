/*
 * Defines the two static content hooks; registering does no work here.
 */
#include "game/content/GameContent.h"

void GameContent::RegisterAll() {}

const char* GameContent::StartScene() { return ""; }
