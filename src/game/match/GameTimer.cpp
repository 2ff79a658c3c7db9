#include "game/match/GameTimer.h"
